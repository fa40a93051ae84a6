#pragma once

#include "sounds/Filter.h"

#include <algorithm>
#include <random>
#include <vector>

namespace Content {

/// One side of a stereo sound that is being synthesised. A recipe runs once for each: tones come out alike and stand
/// in the middle, while noise and echoes differ and give the sound its width. Times are seconds.
class Channel {
public:
    enum Side { Left, Right };

    Channel(double duration, Side side);

    double GetDuration() const { return double(_samples.size()) / kSampleRate; }
    std::vector<double>& Samples() { return _samples; }

    /// Mixes in `voice(seconds since start)`, which is asked for every sample in turn.
    void Add(double start, double length, auto voice)
    {
        const auto first = size_t(start * kSampleRate);
        const size_t end = std::min(first + size_t(length * kSampleRate), _samples.size());
        for (size_t i = first; i < end; ++i)
            _samples[i] += voice(double(i - first) / kSampleRate);
    }

    /// The same sequence in every build.
    double Random(double low, double high);
    double Noise() { return Random(-1, 1); }
    /// This side's share of a source that stands between 0 (left) and 1 (right).
    double Pan(double position) const;

    /// Adds the echo of a room, which dies away within `decay`.
    void Reverberate(double decay, double level);
    void Fade(double in, double out);

private:
    std::vector<double> _samples;
    Side _side;
    std::mt19937 _random;
};

} // namespace Content
