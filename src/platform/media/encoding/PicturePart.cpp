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
    , _packets(PacketChannel::kUnbounded, file, frames.first > 0)
{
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
            return _packets.CloseSending({false, error});
    }
    _packets.CloseSending({_encoder.Finish(), std::nullopt});
}

bool PicturePart::Keep(PacketPtr packet)
{
    const bool isKept = _packets.Send(std::move(packet));
    if (isKept)
        ++_framesDone;
    return isKept;
}

PacketPtr PicturePart::Take(const std::stop_token& stop)
{
    std::optional<PacketPtr> packet = _packets.Receive(stop);
    return packet ? std::move(*packet) : nullptr;
}

bool PicturePart::IsComplete() const
{
    const std::optional<EncodingEnd> end = _packets.SenderReason();
    return end && end->isComplete;
}

std::optional<Error> PicturePart::GetSourceError() const
{
    const std::optional<EncodingEnd> end = _packets.SenderReason();
    return end ? end->sourceError : std::nullopt;
}

int64_t PicturePart::FramesDone() const
{
    return _framesDone;
}

} // namespace AV
