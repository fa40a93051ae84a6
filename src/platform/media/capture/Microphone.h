#pragma once

#include "platform/media/Camera.h"
#include "platform/media/MediaInfo.h"

#include <mutex>
#include <thread>
#include <vector>

namespace AV {

/// Listens on a thread of its own for as long as it lives, and keeps what it hears until that is taken.
class Microphone {
public:
    explicit Microphone(CameraDevice::Input input);

    /// Empty until the first sound has come, and for ever when there is no such device.
    std::optional<SoundFormat> Format() const;

    /// The interleaved samples heard since the last call.
    std::vector<float> Take();

private:
    void Listen(const CameraDevice::Input& input, const std::stop_token& stop);

    mutable std::mutex _mutex; ///< Guards the format and the samples.
    std::optional<SoundFormat> _format;
    std::vector<float> _samples;
    std::jthread _thread;
};

} // namespace AV
