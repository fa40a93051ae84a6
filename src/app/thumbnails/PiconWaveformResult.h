#pragma once

#include <cstdint>
#include <vector>

/// A finished thumbnail or waveform.
struct PiconWaveformResult {
    /// A thumbnail is a PNG or JPEG file. A waveform has one little-endian word for each point.
    std::vector<uint8_t> data;
    size_t sampleCount = 0; ///< Waveform points.
    double sampleRate = 0;  ///< Waveform points per second.

    /// How far a point reaches below and above zero, in 1/256 of full scale: its word's low and high byte.
    uint8_t depth(size_t point) const { return data[2 * point]; }
    uint8_t height(size_t point) const { return data[2 * point + 1]; }
};
