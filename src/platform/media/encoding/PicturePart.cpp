#include "platform/media/encoding/PicturePart.h"

#include "platform/media/rendering/PicturePipeline.h"

namespace AV {

PicturePart::PicturePart(const Composition& composition, PixelSize size, FrameRun frames, int parts, MovieFile& file,
                         int encoderThreads)
    : _composition(composition)
    , _size(size)
    , _frames(frames)
    , _parts(parts)
    , _encoder(
          file, size, composition.frameDuration, PictureEncoder::Purpose::Delivery,
          [this](PacketPtr packet) { return Keep(std::move(packet)); }, encoderThreads)
    , _file(file)
{
    if (frames.first > 0)
        _spool.emplace(file.Folder());
}

void PicturePart::Start(std::stop_token stop)
{
    _thread = std::jthread([this](const std::stop_token& own) { Run(own); });
    _passOnStop.emplace(std::move(stop), [this] { _thread.request_stop(); });
}

void PicturePart::Run(const std::stop_token& stop)
{
    PicturePipeline pipeline(_composition, _size, _frames.first, _frames.end, _parts);
    for (int64_t frame = _frames.first; frame < _frames.end; ++frame) {
        const auto [picture, error] = pipeline.Take(stop);
        if (error || picture.IsEmpty() || !_encoder.Append(picture, _composition.TimeOfFrame(frame)))
            return End(false, error);
    }
    End(_encoder.Finish(), std::nullopt);
}

bool PicturePart::Keep(PacketPtr packet)
{
    const std::scoped_lock lock(_mutex);
    if (_spool && !_file.Check(_spool->Push(*packet)))
        return false;
    if (!_spool)
        _packets.push_back(std::move(packet));
    ++_framesDone;
    _changed.notify_all();
    return true;
}

bool PicturePart::HasPackets() const
{
    return _spool ? !_spool->IsEmpty() : !_packets.empty();
}

void PicturePart::End(bool isComplete, std::optional<Error> sourceError)
{
    const std::scoped_lock lock(_mutex);
    _isDone = true;
    _isComplete = isComplete;
    _sourceError = std::move(sourceError);
    _changed.notify_all();
}

PacketPtr PicturePart::Take(const std::stop_token& stop)
{
    std::unique_lock lock(_mutex);
    if (!_changed.wait(lock, stop, [&] { return HasPackets() || _isDone; }) || !HasPackets())
        return nullptr;
    PacketPtr packet;
    if (_spool) {
        _file.Check(_spool->Pop(packet));
        return _file.IsGood() ? std::move(packet) : nullptr;
    }
    packet = std::move(_packets.front());
    _packets.pop_front();
    return packet;
}

bool PicturePart::IsComplete() const
{
    const std::scoped_lock lock(_mutex);
    return _isComplete;
}

std::optional<Error> PicturePart::GetSourceError() const
{
    const std::scoped_lock lock(_mutex);
    return _sourceError;
}

int64_t PicturePart::FramesDone() const
{
    const std::scoped_lock lock(_mutex);
    return _framesDone;
}

} // namespace AV
