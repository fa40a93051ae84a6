#pragma once

#include "base/MediaTime.h"
#include "platform/media/Bitmap.h"
#include "platform/media/Error.h"

#include <functional>
#include <memory>
#include <optional>

namespace AV {

/// Where live pictures and sound come from, each as one of FFmpeg's input devices and an address on it.
struct CameraDevice {
    struct Input {
        std::string driver;
        std::string address;
    };

    Input picture;
    Input sound; ///< When it cannot be opened, movies are silent.
};

/// The first V4L2 device that captures video, with the default microphone; or the one given to `UseCamera`.
std::optional<CameraDevice> FindCamera();
void UseCamera(std::optional<CameraDevice> device);

/// A running camera. It captures and encodes on threads of its own; call it from the main thread.
class Camera {
public:
    /// Called on the camera's thread, and never after the destructor has returned.
    struct Listener {
        std::function<void(const Bitmap&)> picture;
        /// A recording is complete: it was stopped, or reached its longest length.
        std::function<void()> recorded;
        /// The camera could not be opened or went away, or a recording could not be written. Nothing follows.
        std::function<void(const Error&)> failed;
    };

    Camera(CameraDevice device, Listener listener);
    /// Drops a recording that is under way.
    ~Camera();

    /// Writes a QuickTime movie to `path`, from the next picture on.
    void StartRecording(const std::string& path, double longestSeconds);
    void StopRecording();

private:
    class Session;
    std::unique_ptr<Session> _session;
};

} // namespace AV
