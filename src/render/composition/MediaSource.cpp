#include "render/composition/MediaSource.h"

#include "base/Container.h"
#include "base/Paths.h"
#include "model/timeline/Media.h"
#include "platform/media/MediaInfo.h"
#include "render/Frame.h"

namespace RenderModel {

using namespace TimelineModel;

namespace {

constexpr int64_t kStillMarker = kUnlimitedTicks;
constexpr int64_t kPlaceholderTrackID = 1;

/// The same at all times, before and after its range too.
MediaSource Still(std::string url, int64_t trackID)
{
    const Base::TimeRange always{FromTicks(-kStillMarker), FromTicks(2 * kStillMarker)};
    return {std::move(url), {{}, FromTicks(kStillTicks)}, trackID, kStillMarker, always, {}, nullptr};
}

MediaSource Placeholder(const char* name)
{
    return Still(Base::PathToFileURL(Base::JoinPath(Base::Container::Bundle(), name)), kPlaceholderTrackID);
}

MediaSource UsedPartOf(const Media& media, std::string url, int64_t trackID)
{
    const int64_t start = media.GetStartTime().value;
    const int64_t length = media.GetMaxDuration().value;
    const int64_t used = std::min(length - start, media.GetDuration().value);
    return {std::move(url), {FromTicks(start), FromTicks(used)}, trackID, length, {{}, FromTicks(length)}, {}, nullptr};
}

MediaSource PictureOf(const Media& media)
{
    if (media.IsRenderRequired() && !media.IsRendered())
        return BlankVideo();
    if (media.IsMissing())
        return MissingVideo();

    const std::string url = media.IsRendered() ? media.GetRenderedURL() : media.GetAsset()->GetURL();
    const bool isPhoto = media.GetAsset()->GetAssetType() == LibraryModel::atPhoto;
    MediaSource source =
        isPhoto ? Still(url, media.GetVideoTrackID()) : UsedPartOf(media, url, media.GetVideoTrackID());
    source.transform = ToAffineTransform(media.GetVideoTransform());
    return source;
}

MediaSource SoundOf(const Media& media)
{
    if (!media.IsRenderRequired() && !media.IsMissing())
        return UsedPartOf(media, media.GetAsset()->GetURL(), media.GetAudioTrackID());

    MediaSource silence = media.IsRenderRequired() ? BlankVideo() : MissingVideo();
    silence.trackID = Media::kNoTrack;
    return silence;
}

std::optional<MediaSource> Describe(const std::shared_ptr<Media>& media, MediaSource (*sourceOf)(const Media&))
{
    if (!media)
        return std::nullopt;
    MediaSource source = sourceOf(*media);
    source.usedMedia = media;
    return source;
}

} // namespace

bool MediaSource::HasStillMarker() const
{
    return sourceDuration == kStillMarker;
}

MediaSource BlankVideo()
{
    return Placeholder("BlankVideo.mov");
}

MediaSource MissingVideo()
{
    return Placeholder("MissingVideo.mov");
}

std::optional<MediaSource> GetMediaInfoVideo(const std::shared_ptr<Media>& media, const std::shared_ptr<Media>& standBy)
{
    const bool usesStandBy = media && standBy && media->IsRenderRequired() && !media->IsRendered();
    return Describe(usesStandBy ? standBy : media, PictureOf);
}

std::optional<MediaSource> GetMediaInfoAudio(const std::shared_ptr<Media>& media, const std::shared_ptr<Media>& standBy)
{
    const bool usesStandBy = media && standBy && media->IsRenderRequired();
    return Describe(usesStandBy ? standBy : media, SoundOf);
}

Base::TimeRange MaterialOf(const MediaSource& sound)
{
    if (sound.trackID == Media::kNoTrack)
        return sound.extent;
    const AV::TrackInfo* track = AV::Probe(sound.url)->Track(AV::TrackKind::Audio);
    return track ? track->extent : sound.extent;
}

} // namespace RenderModel
