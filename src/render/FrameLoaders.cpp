#include "render/FrameLoaders.h"

#include "base/Log.h"
#include "model/timeline/Media.h"
#include "nemo/core/IBuffer.h"
#include "platform/media/FrameReader.h"
#include "render/CompositorGuard.h"
#include "render/FittedPhoto.h"
#include "render/Frame.h"

#include <cstring>
#include <utility>

using namespace RenderModel;
using namespace TimelineModel;

namespace {

AV::PixelSize SizeOf(const Nemo::IBuffer& buffer)
{
    return {int(buffer.GetSettings().width), int(buffer.GetSettings().height)};
}

/// Fills the buffer with `draw(pixels, rowPitch)`, and answers whether it did.
template <typename Draw>
bool DrawIntoBuffer(Nemo::IBuffer& buffer, Draw draw)
{
    return GuardCompositor(AREA_RMSOURCE, "Filling a buffer", [&] {
        const Nemo::LockedBuffer target = buffer.Lock(false);
        if (!target.pixels)
            return false;
        const bool isDrawn = draw(target.pixels, target.rowPitch);
        return buffer.Unlock(false) && isDrawn;
    });
}

/// The picture has the buffer's size, or is empty.
bool CopyToBuffer(const AV::Bitmap& picture, Nemo::IBuffer& buffer)
{
    if (picture.IsEmpty())
        return false;
    return DrawIntoBuffer(buffer, [&](uint8_t* pixels, size_t rowPitch) {
        for (int y = 0; y < picture.Height(); ++y)
            std::memcpy(pixels + y * rowPitch, picture.PixelAt(0, y), size_t(picture.Stride()));
        return true;
    });
}

/// Answers the time of the frame that the reader has stopped at.
std::optional<Time> ReadUpTo(AV::FrameReader& reader, Time time)
{
    while (const std::optional<Base::MediaTime> next = reader.Next()) {
        const int64_t ticks = next->Rescaled(kTicksPerSecond).value;
        PI_LOG(AREA_PI, LOG_DETAIL, " - got present time %ld", ticks);
        if (ticks >= time.value)
            return Ticks(ticks);
    }
    return std::nullopt;
}

bool DrawFrame(AV::FrameReader& reader, const IMedia& media, Nemo::IBuffer& buffer)
{
    const AV::PixelSize size = SizeOf(buffer);
    const auto placement = ToAffineTransform(static_cast<const Media&>(media).GetVideoTransform());
    const auto toBuffer =
        Base::AffineTransform::Scale(double(size.width) / kFrameSize.width, double(size.height) / kFrameSize.height);

    PI_LOG(AREA_PI, LOG_DETAIL, "  - about to draw");
    // Straight into the buffer's memory, which is written once.
    const bool isDrawn = DrawIntoBuffer(buffer, [&](uint8_t* pixels, size_t rowPitch) {
        return reader.DrawPicture(size, placement.Then(toBuffer), pixels, rowPitch);
    });
    PI_LOG(AREA_PI, LOG_DETAIL, "  - finished draw");
    return isDrawn;
}

} // namespace

Time RenderModel::WithinSource(const IMedia& media, int64_t ticks)
{
    const int64_t length = media.GetMaxDuration().value;
    return Ticks(std::max<int64_t>(ticks >= length ? length - kFrameTicks : ticks, 0));
}

ReadSession PI_RenderStartReadSession(const IMedia& media, Time start, Time duration)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "Opening reader session for time %ld, duration %ld", start.value, duration.value);
    // A session of one frame decodes it from the key frame while its caller waits; a longer one is kept by a job
    // that may read up to four side by side.
    const bool isKept = ToMediaTime(duration) > ToMediaTime(Ticks(kFrameTicks));
    AV::Error error;
    ReadSession session =
        AV::FrameReader::Open(media.GetAsset()->GetURL(), {ToMediaTime(start), ToMediaTime(duration)}, &error, isKept);
    if (!session)
        PI_LOG(AREA_PI, LOG_ERROR, "PI_RenderStartReadSession: Description=%s", error.description.c_str());
    return session;
}

void PI_RenderEndReadSession(ReadSession session)
{
    if (std::exchange(session, nullptr))
        PI_LOG(AREA_PI, LOG_DETAIL, "Ending reader session");
}

void PI_RenderAndScaleMediaSampleToNemoBuffer(ReadSession session, const std::shared_ptr<IMedia>& media, Time time,
                                              const std::shared_ptr<Nemo::IBuffer>& buffer,
                                              const ProviderCallback& callback)
{
    time = WithinSource(*media, time.value);
    PI_LOG(AREA_PI, LOG_DETAIL, "PI_RenderAndScaleMediaSampleToNemoBuffer for time %ld", time.value);

    const ReadSession reader = session ? session : PI_RenderStartReadSession(*media, time, Ticks(kFrameTicks));
    const std::optional<Time> frameTime = reader ? ReadUpTo(*reader, time) : std::nullopt;
    if (frameTime && DrawFrame(*reader, *media, *buffer)) {
        PI_LOG(AREA_PI, LOG_DETAIL, "PI_RenderAndScaleMediaSampleToNemoBuffer - finished");
        callback(media, time, buffer, pjDelivered, *frameTime);
    } else {
        PI_LOG(AREA_PI, LOG_DETAIL, "PI_RenderAndScaleMediaSampleToNemoBuffer - error");
        callback(media, time, buffer, pjError, time);
    }
}

void PI_LoadImageToNemoBuffer(const std::shared_ptr<IMedia>& media, Time time,
                              const std::shared_ptr<Nemo::IBuffer>& buffer, const ProviderCallback& callback,
                              std::stop_token stop)
{
    const std::string url = media->GetAsset()->GetURL();
    const FitMode mode = url.find("library:") == std::string::npos ? fmStretchToFill : media->GetFitMode();
    const bool isDrawn = CopyToBuffer(ReadFittedPhoto(url, SizeOf(*buffer), mode, std::move(stop)), *buffer);
    callback(media, time, buffer, isDrawn ? pjDelivered : pjError, time);
}
