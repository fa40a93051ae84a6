#include "platform/media/encoding/SoundWriter.h"

#include <algorithm>

namespace AV {

SoundWriter::SoundWriter(MovieFile& file, SoundMixer& mixer, int64_t length)
    : _file(file)
    , _mixer(mixer)
    , _length(length)
    , _encoder(file, SoundMixer::kFormat, [this](PacketPtr packet) { return Keep(std::move(packet)); })
    , _packets(PacketChannel::kUnbounded, file, true)
{
}

void SoundWriter::Start(std::stop_token stop)
{
    _thread = std::jthread([this](const std::stop_token& own) { Run(own); });
    _passOnStop.emplace(std::move(stop), [this] { _thread.request_stop(); });
}

void SoundWriter::Run(const std::stop_token& stop)
{
    std::vector<float> block;
    bool isGood = true;
    while (isGood && !stop.stop_requested() && _encoder.Position() < _length)
        isGood = WriteBlock(block);
    const bool isComplete = isGood && !stop.stop_requested() && _encoder.Finish();
    _packets.CloseSending({isComplete, _mixer.GetError()});
}

bool SoundWriter::WriteBlock(std::vector<float>& block)
{
    const int64_t length = std::min<int64_t>(SoundEncoder::kBlockLength, _length - _encoder.Position());
    block.resize(size_t(length * SoundMixer::kFormat.channels));
    _mixer.Mix(_encoder.Position(), block);
    return !_mixer.GetError() && _encoder.Append(block);
}

bool SoundWriter::Keep(PacketPtr packet)
{
    return _packets.Send(std::move(packet));
}

/// Null once everything that was kept has been taken and the thread has ended, or on a failure. The wait needs no stop
/// of its own: a stop ends the thread, which closes the channel.
PacketPtr SoundWriter::TakeKept()
{
    std::optional<PacketPtr> packet = _packets.Receive();
    return packet ? std::move(*packet) : nullptr;
}

bool SoundWriter::WriteNext()
{
    const PacketPtr packet = TakeKept();
    if (!packet)
        return false;
    _written = packet->pts + packet->duration;
    return _file.Write(_encoder.Stream(), *packet, _encoder.Codec().time_base);
}

bool SoundWriter::WriteUpTo(MediaTime time)
{
    const int64_t position = std::min(SoundMixer::PositionOf(time), _length);
    while (_written < position) {
        if (!WriteNext())
            return false;
    }
    return true;
}

bool SoundWriter::Finish()
{
    while (WriteNext()) {}
    const std::optional<EncodingEnd> end = _packets.SenderReason();
    return end && end->isComplete && _file.IsGood();
}

std::optional<Error> SoundWriter::GetSourceError() const
{
    const std::optional<EncodingEnd> end = _packets.SenderReason();
    return end ? end->sourceError : std::nullopt;
}

} // namespace AV
