#pragma once

#include "platform/media/Composition.h"

#include <map>

namespace AV {

/// Segments that one decoder can play through without a seek, on whichever tracks they lie: a clip
/// with its transition handles and held frames, or the halves of a split clip.
struct Shot {
    const Segment* first = nullptr;
    const Segment* last = nullptr;

    MediaTime Start() const { return first->target.start; }
    MediaTime End() const { return last->target.End(); }
};

/// The picture of a composition, sorted into shots. The composition must outlive it.
class ShotList {
public:
    /// Where a track's picture comes from at some time.
    struct Position {
        const Shot* shot = nullptr; ///< Null where the track is empty.
        double sourceTime = 0;
    };

    explicit ShotList(const Composition& composition);

    Position Locate(int trackId, MediaTime time) const;
    /// The shots that start after `time`, soonest first.
    std::span<const Shot> After(MediaTime time) const;

private:
    size_t ShotFor(const Segment& segment);

    const Composition& _composition;
    std::vector<Shot> _shots;
    std::map<const Segment*, size_t> _shotOfSegment;
};

} // namespace AV
