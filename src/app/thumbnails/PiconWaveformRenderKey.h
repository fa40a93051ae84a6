#pragma once

#include "base/MediaTime.h"

#include <string>

/// Asks for a thumbnail (a picon) or a waveform.
struct PiconWaveformRenderKey {
    enum Type { Thumbnail, Waveform };

    std::string assetURL;
    Base::MediaTime position; ///< The frame's source time, or where the sound is read from.
    Type type = Thumbnail;
    int longestDimension = 64; ///< Of a thumbnail, in pixels.
    double sampleRate = 0;     ///< Waveform points per second.
};
