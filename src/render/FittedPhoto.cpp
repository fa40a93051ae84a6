#include "render/FittedPhoto.h"

#include "base/Log.h"
#include "platform/media/StillImage.h"

#include <cstring>

namespace RenderModel {

using namespace TimelineModel;

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;

AV::ImageFit ImageFitFor(FitMode mode)
{
    switch (mode) {
    case fmAspectFit:
        return AV::ImageFit::Fit;
    case fmAspectFill:
        return AV::ImageFit::Cover;
    default:
        return AV::ImageFit::Stretch;
    }
}

/// Copies rather than blends, so that a photo keeps its transparent parts.
AV::Bitmap BetweenBars(const AV::Bitmap& photo, AV::PixelSize size)
{
    AV::Bitmap picture(size);
    picture.Fill(kOpaqueBlack);
    const int left = (size.width - photo.Width()) / 2;
    const int top = (size.height - photo.Height()) / 2;
    for (int y = 0; y < photo.Height(); ++y)
        std::memcpy(picture.PixelAt(left, top + y), photo.PixelAt(0, y), size_t(photo.Stride()));
    return picture;
}

} // namespace

AV::Bitmap ReadFittedPhoto(const std::string& url, AV::PixelSize size, FitMode mode, std::stop_token stop)
{
    AV::Error error;
    AV::Bitmap photo = AV::ReadImage(url, size, ImageFitFor(mode), &error, stop);
    if (photo.IsEmpty()) {
        if (!stop.stop_requested())
            PI_LOG(AREA_PI, LOG_ERROR, "can't get image - %s", error.description.c_str());
        return photo;
    }
    if (photo.GetSize() != size)
        photo = BetweenBars(photo, size);
    return photo;
}

} // namespace RenderModel
