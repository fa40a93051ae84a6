#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Error.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/Types.h"

#include <memory>
#include <optional>
#include <string>

namespace AV {

/// Steps through the frames of a movie. A frame is only converted to BGRA when its picture is asked
/// for, so skipping is cheap. One thread at a time.
class FrameReader {
public:
    /// A reader of the frames shown during `range`. Null when there is no picture to read. A reader `besideOthers` is
    /// one of up to four that step through their movies side by side, each a picture ahead of a drawing that takes
    /// longer, and decodes on fewer threads.
    static std::unique_ptr<FrameReader> Open(const std::string& url, TimeRange range, Error* error = nullptr,
                                             bool besideOthers = false);
    /// A reader of the whole movie.
    static std::unique_ptr<FrameReader> Open(const std::string& url, Error* error = nullptr);
    ~FrameReader();

    const TrackInfo& Track() const;

    /// Moves on by one frame and answers its time; nothing at the end of the range. The first frame is
    /// the one on show at the start of the range, and has that start as its time.
    std::optional<MediaTime> Next();
    /// Moves to the frame on show at `time`, in either direction and whatever the range, and answers
    /// that frame's own time. The first and the last frame stand for the times beyond them.
    std::optional<MediaTime> MoveTo(MediaTime time);

    /// The current frame at the track's natural size, not yet turned.
    Bitmap Picture();
    /// The current frame on black: `transform` maps the natural size into `size`, with y pointing down.
    Bitmap Picture(PixelSize size, const AffineTransform& transform);
    /// As `Picture`, written straight into `pixels`, whose rows lie `stride` bytes apart. False when there is no
    /// frame, and then no pixel is written.
    bool DrawPicture(PixelSize size, const AffineTransform& transform, uint8_t* pixels, size_t stride);
    /// The current frame upright, as large as fits into `box`.
    Bitmap UprightPicture(PixelSize box);

private:
    struct State;
    explicit FrameReader(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};

/// The frame on show at `time`, upright and as large as fits into `box`; empty on failure.
Bitmap ReadThumbnail(const std::string& url, MediaTime time, PixelSize box, Error* error = nullptr);

} // namespace AV
