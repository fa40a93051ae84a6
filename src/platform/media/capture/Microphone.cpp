#include "platform/media/capture/Microphone.h"

#include "platform/media/capture/LiveInput.h"

#include <span>
#include <utility>

namespace AV {

Microphone::Microphone(CameraDevice::Input input)
    : _thread([this, input = std::move(input)](const std::stop_token& stop) { Listen(input, stop); })
{
}

std::optional<SoundFormat> Microphone::Format() const
{
    const std::lock_guard lock(_mutex);
    return _format;
}

std::vector<float> Microphone::Take()
{
    const std::lock_guard lock(_mutex);
    return std::exchange(_samples, {});
}

void Microphone::Listen(const CameraDevice::Input& input, const std::stop_token& stop)
{
    LiveInput device;
    if (!device.Open(input, {}))
        return;

    for (const AVFrame* frame; (frame = device.Next(stop)) && frame->format == AV_SAMPLE_FMT_S16;) {
        const int channels = frame->ch_layout.nb_channels;
        const std::span samples(reinterpret_cast<const int16_t*>(frame->data[0]), size_t(frame->nb_samples) * channels);

        const std::lock_guard lock(_mutex);
        _format = {frame->sample_rate, channels};
        for (const int16_t sample : samples)
            _samples.push_back(float(sample) / 32768);
    }
}

} // namespace AV
