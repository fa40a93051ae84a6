#include "platform/media/encoding/SoundWriter.h"

#include <algorithm>

namespace AV {

SoundWriter::SoundWriter(SoundEncoder& encoder, SoundMixer& mixer, int64_t length, std::stop_token stop)
    : _encoder(encoder)
    , _mixer(mixer)
    , _length(length)
    , _thread([this](const std::stop_token& own) { Run(own); })
    , _passOnStop(std::move(stop), [this] { _thread.request_stop(); })
{
}

void SoundWriter::Run(const std::stop_token& stop)
{
    std::vector<float> block;
    bool isGood = true;
    while (isGood && _encoder.Position() < _length) {
        std::unique_lock lock(_mutex);
        if (!_changed.wait(lock, stop, [&] { return _allowed > _encoder.Position(); }))
            break;
        lock.unlock();

        isGood = WriteBlock(block);
        lock.lock();
        _written = _encoder.Position();
        _changed.notify_all();
    }

    const std::scoped_lock lock(_mutex);
    _hasFailed = !isGood;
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

bool SoundWriter::AllowUpTo(MediaTime time)
{
    return Allow(SoundMixer::PositionOf(time + kLead));
}

bool SoundWriter::WaitUntil(MediaTime time)
{
    return WaitFor(std::min(SoundMixer::PositionOf(time), _length));
}

bool SoundWriter::Finish()
{
    return Allow(_length) && WaitFor(_length) && _encoder.Finish();
}

bool SoundWriter::Allow(int64_t position)
{
    const std::scoped_lock lock(_mutex);
    _allowed = std::max(_allowed, position);
    _changed.notify_all();
    return !_hasFailed;
}

bool SoundWriter::WaitFor(int64_t position)
{
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _isDone || _written >= position; });
    return !_hasFailed && _written >= position;
}

std::optional<Error> SoundWriter::GetSourceError() const
{
    const std::scoped_lock lock(_mutex);
    return _isDone ? _mixer.GetError() : std::nullopt;
}

} // namespace AV
