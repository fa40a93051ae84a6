#include "app/thumbnails/PiconWaveformRendering.h"

#include "app/thumbnails/WaveformScanner.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/library/PhotoLibrary.h"
#include "platform/media/Errors.h"
#include "platform/media/SoundReader.h"
#include "platform/media/StillImage.h"
#include "render/VideoThumbnail.h"

namespace {

std::vector<uint8_t> videoPicon(const PiconWaveformRenderKey& key)
{
    auto png = PI_RenderAndScaleMediaSampleToBuffer(key.assetURL, {key.position.value, key.position.timescale},
                                                    key.longestDimension, key.longestDimension);
    PI_LOG(AREA_UIPICONMANAGER, LOG_INFO, "RenderVideoPicon - finished (video)");
    return png;
}

std::vector<uint8_t> photoPicon(const Platform::PhotoItem& photo, int longestDimension, const std::stop_token& stop)
{
    const AV::Bitmap thumbnail = photo.Thumbnail(stop);
    if (thumbnail.IsEmpty())
        return {};
    auto jpeg =
        AV::EncodeJpeg(thumbnail.Scaled(thumbnail.GetSize().FittedInto({longestDimension, longestDimension})), 1.0);
    PI_LOG(AREA_UIPICONMANAGER, LOG_INFO, "RenderVideoPicon - finished (image)");
    return jpeg;
}

std::optional<PiconWaveformResult> renderPicon(const PiconWaveformRenderKey& key, const Platform::PhotoItem& item,
                                               const std::stop_token& stop)
{
    PI_LOG(AREA_UIPICONMANAGER, LOG_INFO, "RenderVideoPicon - started");
    std::vector<uint8_t> image = item.IsVideo() ? videoPicon(key) : photoPicon(item, key.longestDimension, stop);
    if (image.empty())
        return std::nullopt;
    return PiconWaveformResult{std::move(image)};
}

std::nullopt_t failedReading(const AV::Error& error)
{
    constexpr int statusFailed = 3;
    PI_LOG(AREA_UIPICONMANAGER, LOG_ERROR, "**** Asset reader failure ****: STATUS=%d, Descrinption=%s", statusFailed,
           error.description.c_str());
    return std::nullopt;
}

std::optional<PiconWaveformResult> scanSound(const PiconWaveformRenderKey& key)
{
    const auto info = AV::Probe(key.assetURL);
    const AV::TrackInfo* track = info->Track(AV::TrackKind::Audio);
    if (!track)
        return std::nullopt;

    const double seconds = info->duration.Seconds();
    const int64_t valueCount = Base::TruncateToInteger(seconds * track->sound.sampleRate * track->sound.channels);
    const int64_t pointCount = Base::TruncateToInteger(seconds * key.sampleRate);
    if (valueCount <= 0 || pointCount <= 0)
        return std::nullopt;

    AV::Error error;
    const auto reader = AV::SoundReader::Open(key.assetURL, {key.position, info->duration}, &error);
    if (!reader)
        return failedReading(error);

    WaveformScanner scanner(valueCount, pointCount, key.sampleRate);
    for (auto values = reader->Next(); !values.empty(); values = reader->Next())
        scanner.scan(values);
    // The rest reads as silence, which the cache would show for as long as the program runs.
    if (reader->HasStoppedEarly())
        return failedReading(AV::Errors::Unreadable(key.assetURL));
    return scanner.takeResult();
}

std::optional<PiconWaveformResult> renderWaveform(const PiconWaveformRenderKey& key)
{
    PI_LOG(AREA_UIPICONMANAGER, LOG_INFO, "RenderWaveform - started: %s", key.assetURL.c_str());
    const double start = Base::Clock::Now();
    auto waveform = scanSound(key);
    PI_LOG(AREA_UIPICONMANAGER, LOG_INFO, "RenderWaveform - finished. Time elapsed: %lf", Base::Clock::Now() - start);
    return waveform;
}

} // namespace

PiconWaveformOutcome renderPiconWaveform(const PiconWaveformRenderKey& key, const std::stop_token& stop)
{
    if (key.assetURL.empty())
        return {};

    const auto [item, error] = Platform::AssetForURL(key.assetURL);
    if (error)
        return {.failure = error->description};
    if (key.type == PiconWaveformRenderKey::Waveform)
        return {renderWaveform(key)};
    return {item ? renderPicon(key, *item, stop) : std::nullopt};
}
