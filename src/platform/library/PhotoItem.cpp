#include "platform/library/PhotoItem.h"

#include "base/File.h"
#include "base/Log.h"
#include "platform/library/FileTypes.h"
#include "platform/library/MediaFolders.h"
#include "platform/media/Errors.h"
#include "platform/media/FrameReader.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/StillImage.h"

#include <sys/stat.h>

namespace Platform {

namespace {

/// The browser's icons are 90 points wide; this keeps them sharp at two pixels to the point.
constexpr int kIconSide = 180;
constexpr int kThumbnailSide = 384;
constexpr int kFullScreenSide = 2048;

int64_t ModificationDate(const std::string& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mtime;
}

} // namespace

PhotoItem::PhotoItem(std::string path)
    : _path(std::move(path))
{
}

std::string PhotoItem::URL() const
{
    return LibraryURLForPath(_path);
}

bool PhotoItem::IsVideo() const
{
    return KindOfFile(_path) == FileKind::Video;
}

bool PhotoItem::HoldsOnlySound() const
{
    if (!IsVideo())
        return false;
    const auto movie = AV::Probe(_path);
    return movie->Track(AV::TrackKind::Audio) && !movie->Track(AV::TrackKind::Video);
}

std::string PhotoItem::TypeIdentifier() const
{
    return TypeIdentifierOfFile(_path);
}

int64_t PhotoItem::Size() const
{
    return PI_File_GetFileSize(_path);
}

PhotoItem::Facts PhotoItem::ReadFacts() const
{
    Facts facts;
    AV::Tags tags;
    if (IsVideo()) {
        const auto movie = AV::Probe(_path);
        facts.duration = movie->duration.Seconds();
        tags = movie->tags;
    } else if (const auto photo = AV::ProbeImage(_path)) {
        facts.orientation = photo->orientation;
        tags = photo->tags;
    }
    facts.date = tags.created ? *tags.created : ModificationDate(_path);
    facts.place = tags.location;
    return facts;
}

std::vector<uint8_t> PhotoItem::Icon() const
{
    return MakeIcon(IsVideo() ? Thumbnail() : AV::ReadImage(_path, {kIconSide, kIconSide}, AV::ImageFit::Cover),
                    kIconSide);
}

bool PhotoItem::IsSlowToRead() const
{
    // The library reads a photo's icon alone.
    return !IsVideo() && AV::IsSlowToDecode(_path, {kIconSide, kIconSide}, AV::ImageFit::Cover);
}

AV::Bitmap PhotoItem::Thumbnail(std::stop_token stop) const
{
    return Picture(kThumbnailSide, std::move(stop));
}

AV::Bitmap PhotoItem::FullScreenImage() const
{
    return Picture(kFullScreenSide);
}

AV::Bitmap PhotoItem::Picture(int longestSide, std::stop_token stop) const
{
    const AV::PixelSize box{longestSide, longestSide};
    if (!IsVideo())
        return AV::ReadImage(_path, box, AV::ImageFit::Shrink, nullptr, std::move(stop));

    // The photo readers say for themselves why they fail.
    AV::Error error = AV::Errors::Unreadable(_path);
    AV::Bitmap picture = AV::ReadThumbnail(_path, Base::MediaTime(), box, &error);
    if (picture.IsEmpty())
        PI_LOG(AREA_PI, LOG_ERROR, "Cannot read the movie %s: %s", _path.c_str(), error.description.c_str());
    return picture;
}

std::vector<uint8_t> MakeIcon(const AV::Bitmap& picture, int side)
{
    constexpr double kQuality = 0.85;
    const AV::PixelSize square{side, side};
    if (picture.IsEmpty())
        return {};
    if (picture.GetSize() == square)
        return AV::EncodeJpeg(picture, kQuality);

    const int cut = std::min(picture.Width(), picture.Height());
    const uint8_t* corner = picture.PixelAt((picture.Width() - cut) / 2, (picture.Height() - cut) / 2);
    return AV::EncodeJpeg(AV::Bitmap({cut, cut}, corner, picture.Stride()).Scaled(square), kQuality);
}

} // namespace Platform
