#include "model/storage/RowMapping.h"

#include "model/library/IAssetLibrary.h"
#include "model/timeline/Clip.h"
#include "model/timeline/MediaSetup.h"

namespace TimelineModel {

using LibraryModel::GetAssetLibrary;

namespace {

std::shared_ptr<LibraryModel::IAsset> AssetOf(const MediaRow& row)
{
    auto asset = GetAssetLibrary()->GetAssetForURL(row.assetUrl);
    return asset ? asset : CreateStandAlonePhoto(row.assetUrl);
}

} // namespace

ClipRow RowOf(Clip& clip)
{
    return {.clipID = clip.GetClipID(),
            .trackID = clip.GetTrackID(),
            .assetUrl = clip.GetAssetURL(),
            .startTime = clip.Start(),
            .duration = clip.Length(),
            .imgxml = clip.GetIMGXML()};
}

ClipUpdate UpdateOf(Clip& clip)
{
    return {
        .clipID = clip.GetClipID(), .startTime = clip.Start(), .duration = clip.Length(), .imgxml = clip.GetIMGXML()};
}

MediaRow RowOf(const Media& media)
{
    const Media::State state = media.GetState();
    return {.mediaID = state.mediaID,
            .clipID = state.clipID,
            .mediaIndex = state.mediaIndex,
            .assetUrl = state.asset->GetURL(),
            .renderedUrl = state.renderedURL,
            .streamBits = static_cast<int32_t>(state.availableStreams),
            .videoTrackID = state.videoTrackID,
            .audioTrackID = state.audioTrackID,
            .startTime = state.start.value,
            .duration = state.duration.value,
            .fitMode = state.fitMode,
            .volume = state.volume,
            .placeholder = state.replaceable,
            .transform = state.videoTransform,
            .maxDuration = state.maxDuration.value,
            .sourceRefID = state.sourceRefID,
            .fadeInDuration = state.fadeIn.value,
            .fadeOutDuration = state.fadeOut.value};
}

std::shared_ptr<Clip> MakeClip(const ClipRow& row, const ProjectLink& project)
{
    auto asset = GetAssetLibrary()->GetAssetForURL(row.assetUrl);
    if (!asset)
        return nullptr;

    auto clip = std::make_shared<Clip>(std::move(asset), project, false);
    clip->SetClipID(row.clipID);
    clip->SetTrackID(row.trackID);
    clip->SetStartTime(Ticks(row.startTime));
    clip->SetDuration(Ticks(row.duration));
    clip->SetIMGXML(row.imgxml, false, true);
    return clip;
}

std::shared_ptr<Media> MakeMedia(const MediaRow& row, const ProjectLink& project)
{
    auto media = std::make_shared<Media>(AssetOf(row), project, false);
    ApplyRow(row, *media);
    return media;
}

void ApplyRow(const MediaRow& row, Media& media)
{
    const bool sameAsset = media.GetAsset()->GetURL() == row.assetUrl;
    if (sameAsset)
        media.SetRenderedURL(row.renderedUrl, false);

    media.SetState({.mediaID = row.mediaID,
                    .clipID = row.clipID,
                    .mediaIndex = row.mediaIndex,
                    .asset = sameAsset ? media.GetAsset() : AssetOf(row),
                    .availableStreams = static_cast<uint64_t>(row.streamBits),
                    .replaceable = row.placeholder,
                    .start = Ticks(row.startTime),
                    .duration = Ticks(row.duration),
                    .fitMode = row.fitMode,
                    .volume = row.volume,
                    .fadeIn = Ticks(row.fadeInDuration),
                    .fadeOut = Ticks(row.fadeOutDuration),
                    .maxDuration = Ticks(SnapToFrame(row.maxDuration)),
                    .videoTrackID = row.videoTrackID,
                    .videoTransform = row.transform,
                    .audioTrackID = row.audioTrackID,
                    .renderedURL = row.renderedUrl,
                    .sourceRefID = row.sourceRefID,
                    .missing = sameAsset && media.IsMissing()});
}

} // namespace TimelineModel
