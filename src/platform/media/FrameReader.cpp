#include "platform/media/FrameReader.h"

#include "platform/media/Errors.h"
#include "platform/media/decoding/VideoSource.h"
#include "platform/media/pictures/PlacedPicture.h"

namespace AV {

struct FrameReader::State {
    std::unique_ptr<VideoSource> source;
    TimeRange range;
    PictureConverter decoded;
    PictureConverter delivered;

    MediaTime FrameTime() const { return MediaTime::FromSeconds(source->FrameTime(), kFineTimescale); }
};

std::unique_ptr<FrameReader> FrameReader::Open(const std::string& url, TimeRange range, Error* error, bool besideOthers)
{
    auto state = std::make_unique<State>();
    state->source = VideoSource::Open(url, besideOthers ? CoreUse::Shared : CoreUse::Some, error);
    state->range = range;
    return state->source ? std::unique_ptr<FrameReader>(new FrameReader(std::move(state))) : nullptr;
}

std::unique_ptr<FrameReader> FrameReader::Open(const std::string& url, Error* error)
{
    return Open(url, {{}, Probe(url)->duration}, error);
}

FrameReader::FrameReader(std::unique_ptr<State> state)
    : _state(std::move(state))
{
}

FrameReader::~FrameReader() = default;

const TrackInfo& FrameReader::Track() const
{
    return _state->source->Track();
}

std::optional<MediaTime> FrameReader::Next()
{
    const TimeRange& range = _state->range;
    if (!_state->source->HasFrame())
        return !range.IsEmpty() && MoveTo(range.start) ? std::optional(range.start) : std::nullopt;
    if (!_state->source->StepBefore(range.End().Seconds()))
        return std::nullopt;
    return _state->FrameTime();
}

std::optional<MediaTime> FrameReader::MoveTo(MediaTime time)
{
    return _state->source->MoveTo(time.Seconds()) ? std::optional(_state->FrameTime()) : std::nullopt;
}

Bitmap FrameReader::Picture()
{
    return Picture(Track().naturalSize, {});
}

Bitmap FrameReader::Picture(PixelSize size, const AffineTransform& transform)
{
    Bitmap picture(size);
    return DrawPicture(size, transform, picture.Pixels(), size_t(picture.Stride())) ? picture : Bitmap();
}

bool FrameReader::DrawPicture(PixelSize size, const AffineTransform& transform, uint8_t* pixels, size_t stride)
{
    const VideoSource& source = *_state->source;
    if (!source.HasFrame() || size.IsEmpty())
        return false;
    const PixelSize canvas = YuvPicture::EvenSize(size.width, size.height);
    const auto toCanvas =
        AffineTransform::Scale(double(canvas.width) / size.width, double(canvas.height) / size.height);
    const PlacedPicture placed(source.Frame(), source.FrameToNatural().Then(transform).Then(toCanvas), canvas,
                               _state->decoded);
    return _state->delivered.DrawBgra(placed.Alone(canvas), size, pixels, stride);
}

Bitmap FrameReader::UprightPicture(PixelSize box)
{
    const PixelSize size = Track().UprightSize().FittedInto(box);
    return Picture(size, Track().UprightTransform(size));
}

Bitmap ReadThumbnail(const std::string& url, MediaTime time, PixelSize box, Error* error)
{
    const auto reader = FrameReader::Open(url, error);
    if (!reader)
        return {};
    if (!reader->MoveTo(time))
        Errors::Report(error, Errors::Unreadable(url));
    return reader->UprightPicture(box);
}

} // namespace AV
