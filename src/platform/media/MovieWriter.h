#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Error.h"
#include "platform/media/Types.h"

#include <memory>
#include <string>

namespace AV {

/// Writes BGRA frames as H.264 in a QuickTime file of timescale 600, at a quality and key-frame
/// distance meant for further editing. The file appears only when `Finish` succeeds; a writer that is
/// dropped before leaves nothing. One thread at a time.
class MovieWriter {
public:
    /// `frameDuration` is how long the last frame lasts. Null on failure.
    static std::unique_ptr<MovieWriter> Create(const std::string& url, PixelSize size, MediaTime frameDuration,
                                               Error* error = nullptr);
    ~MovieWriter();

    /// Adds a frame of the writer's size, ignoring its alpha. Times must increase. The frame is copied and encoded
    /// meanwhile; this blocks while two frames wait, so there is no readiness to wait for. A failure of the encoder
    /// shows in a later call, or in `Finish`.
    bool Append(const uint8_t* pixels, size_t stride, MediaTime time);
    bool Append(const Bitmap& frame, MediaTime time);
    bool Finish();

    /// The first failure; every call after it fails too.
    Error GetError() const;

private:
    struct State;
    explicit MovieWriter(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};

} // namespace AV
