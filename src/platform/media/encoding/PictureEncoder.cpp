#include "platform/media/encoding/PictureEncoder.h"

#include <algorithm>

namespace AV {
namespace {

std::span<const Options::Entry> SettingsFor(PictureEncoder::Purpose purpose)
{
    switch (purpose) {
    case PictureEncoder::Purpose::Editing:
        return PictureEncoder::kEditingSettings;
    case PictureEncoder::Purpose::Rendering:
        return PictureEncoder::kRenderingSettings;
    case PictureEncoder::Purpose::Delivery:
        break;
    }
    return PictureEncoder::kDeliverySettings;
}

} // namespace

PictureEncoder::PictureEncoder(MovieFile& file, PixelSize size, MediaTime frameDuration, Purpose purpose)
    : PictureEncoder(file, size, frameDuration, purpose, {}, 0)
{
    _stream = _file.AddStream(*_codec);
    _sink = [this](PacketPtr packet) { return _file.Write(_stream, *packet, _codec->time_base); };
}

PictureEncoder::PictureEncoder(MovieFile& file, PixelSize size, MediaTime frameDuration, Purpose purpose,
                               MovieFile::PacketSink sink, int threads)
    : _file(file)
    , _codec(avcodec_alloc_context3(avcodec_find_encoder_by_name("libx264")))
    , _frameDuration(std::max<int64_t>(frameDuration.Rescaled(MovieFile::kTimescale).value, 1))
{
    _codec->width = size.width;
    _codec->height = size.height;
    _codec->sample_aspect_ratio = {1, 1};
    _codec->time_base = {1, MovieFile::kTimescale};
    _codec->framerate = {MovieFile::kTimescale, int(_frameDuration)};
    _codec->pix_fmt = AV_PIX_FMT_YUV420P;
    _codec->colorspace = AVCOL_SPC_BT709;
    _codec->color_primaries = AVCOL_PRI_BT709;
    _codec->color_trc = AVCOL_TRC_BT709;
    _codec->color_range = AVCOL_RANGE_MPEG;
    _codec->thread_count = threads;

    Options options(SettingsFor(purpose));
    _file.Open(_codec.get(), options);
    _sink = std::move(sink);
}

bool PictureEncoder::IsLike(const PictureEncoder& other) const
{
    const auto headersOf = [](const AVCodecContext& codec) {
        return std::span(codec.extradata, size_t(std::max(codec.extradata_size, 0)));
    };
    return std::ranges::equal(headersOf(*_codec), headersOf(*other._codec));
}

bool PictureEncoder::Append(const YuvPicture& picture, MediaTime time)
{
    const FramePtr frame(av_frame_clone(&picture.Frame()));
    frame->pts = time.Rescaled(MovieFile::kTimescale).value;
    const bool isInOrder = frame->pts > std::exchange(_lastTime, frame->pts);
    return _file.Check(isInOrder ? 0 : AVERROR(EINVAL)) && _file.Encode(*_codec, frame.get(), _frameDuration, _sink);
}

bool PictureEncoder::Finish()
{
    return _file.Check(_lastTime == AV_NOPTS_VALUE ? AVERROR(ENODATA) : 0)
           && _file.Encode(*_codec, nullptr, _frameDuration, _sink);
}

} // namespace AV
