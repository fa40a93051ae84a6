#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/media/decoding/Deinterlacer.h"
#include "platform/media/decoding/DisplayGeometry.h"
#include "platform/media/decoding/PictureIndex.h"
#include "platform/media/decoding/StreamDecoder.h"

namespace AV {

/// How much of the machine one decoder may take. Each of its threads holds a frame of its own.
enum class CoreUse {
    Fewest, ///< Beside one of several encoders that share the cores, as in an export encoded in parts.
    Few,    ///< Beside an encoder that takes most of the cores, as in an export.
    Shared, ///< One of up to four readers that step side by side, each a picture ahead of a slower drawing.
    Some,   ///< Beside an encoder that waits for the pictures, or in the background.
    All,    ///< While the user waits for a seek.
};

/// The picture of a file at any time, found by timestamp with as little decoding as possible: the one nearest to the
/// time, so that a picture is never more than half a frame early or late. The first picture stands for the time before
/// it, the last for the time after it, and the last sound one for a damaged stretch. Times are seconds from the file's
/// origin, which the sound counts from too. One thread at a time.
class VideoSource {
public:
    /// Null when the file has no picture to read.
    static std::unique_ptr<VideoSource> Open(const std::string& url, CoreUse cores, Error* error);
    /// The index of the file's picture, for times as this class counts them. Empty for a file without one.
    static PictureIndex IndexOf(const std::string& url);

    const TrackInfo& Track() const { return *_info->Track(TrackKind::Video); }

    /// Makes the frame nearest to `time` current. False when nothing can be decoded, or once stopped.
    bool MoveTo(double time, const std::stop_token& stop = {});
    /// Like `MoveTo`, but stays at the key frame where that would mean a seek.
    bool MoveNear(double time, const std::stop_token& stop = {});
    /// Makes the following frame current. False when there is none before `end`.
    bool StepBefore(double end);

    bool HasFrame() const { return _current != nullptr; }
    const AVFrame& Frame() const { return *_current; }
    double FrameTime() const { return TimeOf(*_current); }
    /// From the unit square over the frame onto the track's natural size.
    const AffineTransform& FrameToNatural() const { return _geometry->frameToNatural; }

private:
    VideoSource(std::shared_ptr<const MediaInfo> info, std::unique_ptr<StreamDecoder> decoder);

    double TimeOf(const AVFrame& frame) const { return _decoder->TimeOf(frame) - _start; }
    double DueBy(double time) const;
    void Step();
    bool NeedsSeek(double due) const;
    void Seek(double due, const std::stop_token& stop);
    const AVFrame* Following(const std::stop_token& stop);
    FramePtr NextIntact(const std::stop_token& stop);
    FramePtr Deinterlaced(FramePtr frame, const std::stop_token& stop);

    const std::shared_ptr<const MediaInfo> _info;
    const std::unique_ptr<StreamDecoder> _decoder;
    const double _start; ///< The file's own time, in seconds, of the picture's time 0.
    std::unique_ptr<Deinterlacer> _deinterlacer;
    std::optional<DisplayGeometry> _geometry;
    FramePtr _current;
    FramePtr _following;
    double _shownFrom = 0; ///< From when on the current frame is the nearest, as far as is known.
    double _hurriedTo = std::numeric_limits<double>::lowest(); ///< The decoder may leave out frames due by then.
    bool _awaitsKeyFrame = false;
};

} // namespace AV
