#pragma once

#include "platform/media/encoding/PacketChannel.h"
#include "platform/media/encoding/PartPlan.h"
#include "platform/media/encoding/PictureEncoder.h"

#include <atomic>
#include <functional>
#include <thread>

namespace AV {

/// Composes and encodes a run of an export's frames with an encoder of its own, on a thread of its own, and keeps the
/// packets until the export writes them: the parts of a film are encoded at once, and written one after the other. The
/// first part's packets are written as they come; those of a later one wait in a spool beside the movie.
/// The composition and the file must outlive it; its calls come from one thread, the export's, but for `FramesDone`.
class PicturePart {
public:
    /// One of `parts` that are encoded at once, whose encoder has `encoderThreads` (as for `PictureEncoder`). Only the
    /// first starts at frame 0.
    PicturePart(const Composition& composition, PixelSize size, FrameRun frames, int parts, MovieFile& file,
                int encoderThreads);
    PicturePart(const PicturePart&) = delete;
    PicturePart& operator=(const PicturePart&) = delete;

    const PictureEncoder& Encoder() const { return _encoder; }

    /// Starts on the frames, once the file has begun.
    void Start(std::stop_token stop);
    /// Waits for the next packet, in the time base of `Encoder`. Null after the last one, on a failure, or once
    /// stopped.
    PacketPtr Take(const std::stop_token& stop);
    /// Whether it ended with every frame encoded. Once `Take` has answered null.
    bool IsComplete() const;
    /// The first source that could not be opened.
    std::optional<Error> GetSourceError() const;

    /// Frames encoded so far. Any thread.
    int64_t FramesDone() const;

private:
    void Run(const std::stop_token& stop);
    bool Keep(PacketPtr packet);

    const Composition& _composition;
    const PixelSize _size;
    const FrameRun _frames;
    const int _parts;
    PictureEncoder _encoder;

    /// Encoded and not yet taken: in memory for the first part, spooled for a later one. Closed when the thread ends,
    /// by failure or at the end.
    PacketChannel _packets;
    std::atomic<int64_t> _framesDone = 0;

    std::jthread _thread; ///< Starts when the rest is ready.
    std::optional<std::stop_callback<std::function<void()>>> _passOnStop;
};

} // namespace AV
