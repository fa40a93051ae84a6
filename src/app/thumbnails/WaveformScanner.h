#pragma once

#include "app/thumbnails/PiconWaveformResult.h"

#include <span>

/// Sums a stream of interleaved samples up as waveform points, looking at some twenty values of each.
class WaveformScanner {
public:
    /// `valueCount` is the length of the stream over all channels. Neither count is 0.
    WaveformScanner(int64_t valueCount, int64_t pointCount, double pointsPerSecond);

    void scan(std::span<const int16_t> values);

    /// Points that the stream did not complete are 0.
    PiconWaveformResult takeResult() { return std::move(_result); }

private:
    void finishPoint();

    const double _valuesPerPoint;
    const int64_t _step;
    PiconWaveformResult _result;
    int64_t _scanned = 0; ///< The stream index of the next buffer's first value.
    size_t _point = 0;
    int64_t _covered = 0; ///< How much of the current point has been stepped over.
    int _lowest = 0;
    int _highest = 0;
};
