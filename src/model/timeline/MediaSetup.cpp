#include "model/timeline/MediaSetup.h"

#include "base/Log.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/Media.h"
#include "platform/media/MediaInfo.h"

#include <algorithm>

using namespace LibraryModel;
using namespace TimelineModel;

namespace {

constexpr float kFrameWidth = 1280;
constexpr float kFrameHeight = 720;

/// Turns the picture upright, scales it for the fit mode and centres it in the frame.
VideoTransform PlaceInFrame(const AV::TrackInfo& track, FitMode mode)
{
    const auto width = static_cast<float>(std::max(track.UprightSize().width, 1));
    const auto height = static_cast<float>(std::max(track.UprightSize().height, 1));
    float sx = kFrameWidth / width;
    float sy = kFrameHeight / height;
    if (mode == fmAspectFit)
        sx = sy = std::min(sx, sy);
    else if (mode == fmAspectFill)
        sx = sy = std::max(sx, sy);

    const float left = (kFrameWidth - width * sx) / 2;
    const float top = (kFrameHeight - height * sy) / 2;
    const float right = kFrameWidth - left;
    const float bottom = kFrameHeight - top;
    switch (track.rotation) {
    case 90:
        return {0, sy, -sx, 0, right, top};
    case 180:
        return {-sx, 0, 0, -sy, right, bottom};
    case 270:
        return {0, -sy, sx, 0, left, bottom};
    default:
        return {sx, 0, 0, sy, left, top};
    }
}

std::string SourceURL(const Media& media)
{
    return media.IsRendered() ? media.GetRenderedURL() : media.GetAsset()->GetURL();
}

bool IsVideoOrSong(const IAsset& asset)
{
    return asset.GetAssetType() == atVideo || asset.GetAssetType() == atAudio;
}

/// What the catalogue says has to do for a source that cannot be opened.
void TakeLengthFromAsset(Media& media, const IAsset& asset)
{
    const Time length = Ticks(SecondsToTicks(asset.GetDuration()));
    const bool isBlank = asset.GetTitle() == kBlankVideoTitle;
    media.SetMaxDuration(isBlank ? Ticks(kUnlimitedTicks) : length);
    if (isBlank)
        media.SetDuration(length);
}

void TakeTracks(Media& media, const AV::MediaInfo& source)
{
    uint64_t streams = 0;
    if (const AV::TrackInfo* video = source.Track(AV::TrackKind::Video)) {
        streams |= sbVideo;
        media.SetVideoTrackID(video->id);
        media.SetVideoTransform(PlaceInFrame(*video, media.GetFitMode()));
    }
    if (const AV::TrackInfo* audio = source.Track(AV::TrackKind::Audio)) {
        streams |= sbAudio;
        media.SetAudioTrackID(audio->id);
    }
    media.SetAvailableStreams(streams);
}

} // namespace

std::shared_ptr<IAsset> TimelineModel::CreateStandAlonePhoto(std::string url)
{
    auto asset = GetAssetLibrary()->CreateAsset();
    asset->SetURL(std::move(url));
    asset->SetAssetType(atPhoto);
    asset->SetAssetSource(asAppBundle);
    return asset;
}

bool PI_FillMediaFromAsset(Media& media)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "PI_FillMediaFromAsset");
    const auto asset = media.GetAsset();
    if (IsVideoOrSong(*asset)) {
        TakeLengthFromAsset(media, *asset);
    } else if (!media.IsRenderRequired()) {
        return false;
    } else if (!media.IsRendered()) {
        media.SetMaxDuration(Ticks(kUnlimitedTicks));
        media.SetAvailableStreams(sbVideo);
        return true;
    }

    const auto source = AV::Probe(SourceURL(media));
    if (!source->readable) {
        media.SetIsMissing(true);
        return false;
    }

    if (media.GetDuration().value == 0 && asset->GetAssetType() != atPhoto) {
        const Time length = Ticks(SnapToFrame(source->duration.Rescaled(kTicksPerSecond).value));
        media.SetDuration(length);
        media.SetMaxDuration(length);
    }
    TakeTracks(media, *source);
    return true;
}

bool PI_AdjustMediaTransform(Media& media)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "PI_AdjustMediaTransform");
    const AssetType type = media.GetAsset()->GetAssetType();
    if (type != atVideo && type != atPhoto)
        return false;

    if (type == atVideo || media.IsRendered()) {
        const auto source = AV::Probe(SourceURL(media));
        if (const AV::TrackInfo* video = source->Track(AV::TrackKind::Video))
            media.SetVideoTransform(PlaceInFrame(*video, media.GetFitMode()));
    }
    return true;
}

void PI_CheckMedia(Media& media)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "PI_CheckMedia");
    if (!media.IsRendered() && !IsVideoOrSong(*media.GetAsset()))
        return;

    const std::string url = SourceURL(media);
    if (AV::Probe(url)->readable)
        return;

    if (media.IsRendered()) {
        media.SetRenderedURL({}, false);
    } else {
        PI_LOG(AREA_TIMELINE, LOG_WARN, "Media for id=%d index=%ld, url=%s is missing\n", media.GetMediaID(),
               media.GetMediaIndex(), url.c_str());
        media.SetIsMissing(true);
    }
}
