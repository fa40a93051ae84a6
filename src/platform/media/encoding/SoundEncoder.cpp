#include "platform/media/encoding/SoundEncoder.h"

namespace AV {

SoundEncoder::SoundEncoder(MovieFile& file, SoundFormat format)
    : SoundEncoder(file, format, {})
{
    _sink = [this](PacketPtr packet) { return _file.Write(_stream, *packet, _codec->time_base); };
}

SoundEncoder::SoundEncoder(MovieFile& file, SoundFormat format, MovieFile::PacketSink sink)
    : _file(file)
    , _codec(avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_AAC)))
{
    _codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    _codec->sample_rate = format.sampleRate;
    _codec->time_base = {1, format.sampleRate};
    av_channel_layout_default(&_codec->ch_layout, format.channels);

    Options options(kSettings);
    _stream = _file.AddStream(_codec.get(), options);
    _sink = std::move(sink);
}

bool SoundEncoder::Append(std::span<const float> interleavedBlock)
{
    const size_t channels = size_t(_codec->ch_layout.nb_channels);
    const FramePtr frame(av_frame_alloc());
    frame->format = _codec->sample_fmt;
    frame->ch_layout = _codec->ch_layout;
    frame->nb_samples = int(interleavedBlock.size() / channels);
    frame->pts = _position;
    if (!_file.Check(av_frame_get_buffer(frame.get(), 0)))
        return false;

    for (size_t index = 0; index < interleavedBlock.size(); ++index)
        reinterpret_cast<float*>(frame->data[index % channels])[index / channels] = interleavedBlock[index];
    _position += frame->nb_samples;
    return _file.Encode(*_codec, frame.get(), kBlockLength, _sink);
}

bool SoundEncoder::Finish()
{
    return _file.Encode(*_codec, nullptr, kBlockLength, _sink);
}

} // namespace AV
