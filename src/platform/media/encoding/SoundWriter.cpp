#include "platform/media/encoding/SoundWriter.h"

#include <algorithm>

namespace AV {

SoundWriter::SoundWriter(MovieFile& file, SoundMixer& mixer, int64_t length)
    : _file(file)
    , _mixer(mixer)
    , _length(length)
    , _encoder(file, SoundMixer::kFormat, [this](PacketPtr packet) { return Keep(std::move(packet)); })
    , _spool(file.Folder())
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

    const std::scoped_lock lock(_mutex);
    _isComplete = isComplete;
    _isDone = true;
    _changed.notify_all();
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
    const std::scoped_lock lock(_mutex);
    const bool isKept = _file.Check(_spool.Push(*packet));
    _changed.notify_all();
    return isKept;
}

/// Null once the spool is empty and the thread has ended, or on a failure.
PacketPtr SoundWriter::TakeKept()
{
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return !_spool.IsEmpty() || _isDone; });
    PacketPtr packet;
    if (!_spool.IsEmpty() && !_file.Check(_spool.Pop(packet)))
        packet.reset();
    return packet;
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
    const std::scoped_lock lock(_mutex);
    return _isComplete && _file.IsGood();
}

std::optional<Error> SoundWriter::GetSourceError() const
{
    const std::scoped_lock lock(_mutex);
    return _isDone ? _mixer.GetError() : std::nullopt;
}

} // namespace AV
