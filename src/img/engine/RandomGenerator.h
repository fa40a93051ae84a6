#pragma once

#include <cstdint>

namespace IMGEngine {

/// The pseudo-random numbers of one scene graph. The C library's generator is shared with every other library and
/// thread, so drawing from it would make the preview and the exported movie differ.
class RandomGenerator {
public:
    static constexpr int32_t kMax = INT32_MAX;

    void Seed(int32_t seed) { _state = static_cast<uint32_t>(seed); }

    /// From 0 to `kMax`.
    int32_t Next()
    {
        // SplitMix64: neighbouring seeds give unrelated sequences, and every bit is usable.
        uint64_t bits = _state += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return static_cast<int32_t>((bits ^ (bits >> 31)) >> 33);
    }

    /// From 0 to 1, both included.
    double NextFraction() { return Next() / static_cast<double>(kMax); }

private:
    uint64_t _state = 0;
};

} // namespace IMGEngine
