#include "app/storyline/ClipRendering.h"

#include "app/storyline/Clips.h"

using namespace LibraryModel;

namespace {

constexpr double kWaveformPointsPerSecond = 60;

bool isReadable(const MediaHandle& media)
{
    return media && !media->IsMissing() && media->GetAsset();
}

MediaHandle picturedMedia(const ClipHandle& clip)
{
    if (isVideoOrPhoto(clip))
        return clip->GetMedia(0);
    const MediaHandle input = isOfType(clip, atTitle, atPreset) ? clip->GetMedia(1) : nullptr;
    return input && input->HasBeenReplaced() ? input : nullptr;
}

} // namespace

std::optional<PiconWaveformRenderKey> generatePiconKey(const ClipHandle& clip, int longestDimension)
{
    const MediaHandle media = picturedMedia(clip);
    if (!isReadable(media))
        return std::nullopt;

    const TimelineModel::Time start = media->GetStartTime();
    return PiconWaveformRenderKey{.assetURL = media->GetAsset()->GetURL(),
                                  .position = {start.value, static_cast<int32_t>(start.timescale)},
                                  .longestDimension = longestDimension};
}

PiconWaveformRenderKey generateWaveformKey(const ClipHandle& clip)
{
    const bool usesInput = clip->IsRenderRequired() && isReadable(clip->GetMedia(1));
    const MediaHandle media = clip->GetMedia(usesInput ? 1 : 0);
    const AssetHandle asset = media ? media->GetAsset() : nullptr;
    return {.assetURL = asset ? asset->GetURL() : "",
            .position = {},
            .type = PiconWaveformRenderKey::Waveform,
            .sampleRate = kWaveformPointsPerSecond};
}

bool hasWaveform(const ClipHandle& clip)
{
    if (!clip || !clip->IsIMG())
        return isOfType(clip, atAudio, atVideo);
    const MediaHandle input = clip->GetMedia(1);
    return input && input->GetAsset() && input->GetAsset()->GetAssetType() == atVideo;
}

QColor brightened(const QColor& color)
{
    const auto raise = [](float component) { return std::min(1.0f, 1.85f * component); };
    return QColor::fromRgbF(raise(color.redF()), raise(color.greenF()), raise(color.blueF()));
}
