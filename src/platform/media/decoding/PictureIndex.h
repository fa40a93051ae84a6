#pragma once

#include <cstdint>
#include <vector>

namespace AV {

/// The pictures of one file as its index lists them, read once so that many times can be looked up without opening
/// the file again. Made by `VideoSource::IndexOf`. Empty for a file without an index.
class PictureIndex {
public:
    /// One picture of the index, in the order of decoding.
    struct Entry {
        int64_t timestamp = 0; ///< Of decoding, in the stream's time base.
        int64_t sinceKey = 0;  ///< Pictures decoded from the key frame before it up to it; 0 without one.
    };

    PictureIndex() = default;
    /// `tick` is the stream's time base in seconds, `start` the file's own time of the picture's time 0, and
    /// `reordering` how far, in ticks, the times of decoding run behind those of presentation.
    PictureIndex(std::vector<Entry> entries, double tick, double start, int64_t reordering);

    /// How many pictures a decoder that starts afresh at `time` (in seconds from the picture's time 0) decodes before
    /// the one on show there: those from the key frame before it. 0 without an index.
    int64_t PicturesBefore(double time) const;

private:
    std::vector<Entry> _entries; ///< By timestamp.
    double _tick = 1;
    double _start = 0;
    int64_t _reordering = 0;
};

} // namespace AV
