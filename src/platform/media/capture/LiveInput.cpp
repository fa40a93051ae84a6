#include "platform/media/capture/LiveInput.h"

#include <thread>

extern "C" {
#include <libavdevice/avdevice.h>
}

namespace AV {

bool LiveInput::Open(const CameraDevice::Input& input, Options&& wishes)
{
    SilenceFfmpeg();
    [[maybe_unused]] static const bool once = (avdevice_register_all(), true);

    const AVInputFormat* driver = av_find_input_format(input.driver.c_str());
    if (!driver)
        return false;

    // Reads must not block, or a device that stalls could never be stopped.
    AVFormatContext* device = avformat_alloc_context();
    device->flags |= AVFMT_FLAG_NONBLOCK;
    if (avformat_open_input(&device, input.address.c_str(), driver, wishes.Address()) < 0)
        return false;
    _device.reset(device);
    if (device->nb_streams == 0)
        return false;

    const AVCodecParameters* parameters = device->streams[0]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    _decoder.reset(avcodec_alloc_context3(codec));
    return codec && avcodec_parameters_to_context(_decoder.get(), parameters) >= 0
           && avcodec_open2(_decoder.get(), codec, nullptr) >= 0;
}

const AVFrame* LiveInput::Next(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        if (avcodec_receive_frame(_decoder.get(), _frame.get()) >= 0)
            return _frame.get();

        const int result = av_read_frame(_device.get(), _packet.get());
        if (result == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        } else if (result >= 0) {
            // Cameras do send a broken frame now and then; the next one will do.
            avcodec_send_packet(_decoder.get(), _packet.get());
            av_packet_unref(_packet.get());
        } else {
            break;
        }
    }
    return nullptr;
}

Base::MediaTime LiveInput::TimeOf(const AVFrame& frame) const
{
    const AVRational unit = _device->streams[0]->time_base;
    return {frame.best_effort_timestamp * unit.num, unit.den};
}

} // namespace AV
