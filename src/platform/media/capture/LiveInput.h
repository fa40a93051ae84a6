#pragma once

#include "platform/media/Camera.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

#include <stop_token>

namespace AV {

/// Decoded frames from a capture device, as they come. One thread at a time.
class LiveInput {
public:
    /// `wishes` are options of the driver. False when the device is absent, busy or cannot do as wished.
    bool Open(const CameraDevice::Input& input, Options&& wishes);

    /// Waits for the next frame, which is valid until the next call. Null when stopped or when the device is gone.
    const AVFrame* Next(const std::stop_token& stop);

    /// On the device's own clock.
    Base::MediaTime TimeOf(const AVFrame& frame) const;

private:
    std::unique_ptr<AVFormatContext, ReleaseByAddress<avformat_close_input>> _device;
    CodecPtr _decoder;
    const PacketPtr _packet{av_packet_alloc()};
    const FramePtr _frame{av_frame_alloc()};
};

} // namespace AV
