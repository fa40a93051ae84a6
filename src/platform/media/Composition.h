#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Envelope.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/Types.h"

#include <string>
#include <vector>

namespace AV {

/// A stretch of a file laid onto a stretch of a composition track. Ranges of different lengths change
/// the speed, and a source no longer than one frame is held still. Source time past the end of the
/// file gives its last picture and silence.
struct Segment {
    std::string url;
    int sourceTrackId = 0; ///< A `TrackInfo::id`; not positive when the file has no such track.
    TimeRange source;
    TimeRange target;

    /// No picture and no sound over `target`.
    static Segment Empty(TimeRange target) { return {{}, 0, {}, target}; }
    bool IsEmpty() const;
    /// Of a segment that is not empty; 1 unless it is stretched.
    double Speed() const { return source.duration.Seconds() / target.duration.Seconds(); }
};

/// A row of segments in the order of their targets, which do not overlap.
struct CompositionTrack {
    int id = 0;
    TrackKind kind = TrackKind::Video;
    std::vector<Segment> segments;
    Envelope volume; ///< Audio tracks only.
};

/// How one video track is shown during an instruction.
struct Layer {
    int trackId = 0;
    /// From the natural size of the source into the render size, with y pointing down.
    AffineTransform transform;
    Envelope opacity;
};

/// What is seen during a stretch of the composition: the layers, topmost first, over black.
struct Instruction {
    TimeRange range;
    std::vector<Layer> layers;
};

/// An edit, described completely. It is filled in once and then shared as a constant by the player and
/// the export, which render it with the same code.
struct Composition {
    std::vector<CompositionTrack> tracks;
    /// Where there is none the picture is black; where several overlap, the first holds.
    std::vector<Instruction> instructions;
    PixelSize renderSize;
    double renderScale = 1; ///< Pictures come out at `renderSize` times this.
    MediaTime frameDuration{20, 600};

    /// One whole file, upright and no larger than 1280 x 720. Probes it, so not for the main thread.
    /// An unreadable file gives a composition of no length.
    static Composition OfFile(const std::string& url);

    /// The end of the last segment.
    MediaTime Duration() const;
    bool HasTrack(TrackKind kind) const;

    int64_t FrameCount() const;
    /// The frame on show at `time`; the first or the last one outside the composition.
    int64_t FrameAt(MediaTime time) const;
    MediaTime TimeOfFrame(int64_t frame) const;
};

} // namespace AV
