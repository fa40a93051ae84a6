#pragma once

#include "benchmarks/support/Bench.h"

#include <string>
#include <vector>

namespace Bench {

/// The footage of the edit that exports are measured on: six clips joined by dissolves, under one song.
/// Each clip has a dissolve's length to spare at both ends. It is made once and kept in the build folder.
struct ReferenceEdit {
    static constexpr int kSeconds = 60;
    static constexpr int kClipSeconds = 12;
    static constexpr int kDissolveSeconds = 1;
    static constexpr int kKeyFrameDistance = 30;
    static constexpr double kMemoryLimit = 500; ///< MiB.

    static const ReferenceEdit& Get();

    /// The floor that an editor's export is held against: the `ffmpeg` program, run as a whole, merely
    /// transcoding the first `seconds` of the clips one after the other, scaled to 1280 x 720, with the
    /// export's own encoder settings for picture and sound. Leaves `Transcoded()`.
    Cost Transcode(int seconds = kSeconds) const;
    std::string Transcoded() const;

    std::vector<std::string> clips; ///< Paths of 1080p30 H.264 movies of 12 Mbit/s, with sound.
    std::string song;
};

} // namespace Bench
