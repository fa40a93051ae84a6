#include "render/composition/CompositionServices.h"

#include "base/Log.h"
#include "platform/media/ExportSession.h"
#include "platform/media/PlayerItem.h"
#include "render/Frame.h"
#include "render/MediaQueue.h"
#include "render/composition/CompositionBuilders.h"
#include "render/composition/PhotoMovies.h"

using namespace RenderModel;
using namespace TimelineModel;

namespace {

using Builder = std::function<AV::Composition()>;

constexpr std::pair<std::string_view, AV::ExportPreset> kPresets[] = {
    {kExportPreset640x480, AV::ExportPreset::Size640x480},
    {kExportPreset960x540, AV::ExportPreset::Size960x540},
    {kExportPreset1280x720, AV::ExportPreset::Size1280x720},
};

/// The completion is moved along, so that whatever it holds is also let go on the main thread.
void QueuePlayerItem(const char* service, Builder build, PlayerItemCompletion completion)
{
    PI_GetMediaQueue().Async([service, build = std::move(build), completion = std::move(completion)]() mutable {
        PI_LOG(AREA_PI, LOG_INFO, "%s - started", service);
        auto item = std::make_shared<AV::PlayerItem>(build());
        PI_LOG(AREA_PI, LOG_INFO, "%s - finished", service);
        Base::MainQueue().Async([item = std::move(item), completion = std::move(completion)] { completion(item); });
    });
}

std::shared_ptr<AV::ExportSession> CreateExportSession(const std::shared_ptr<ITimeline>& timeline,
                                                       std::string_view presetName)
{
    const auto preset = std::ranges::find(kPresets, presetName, [](const auto& entry) { return entry.first; });
    if (!timeline || preset == std::end(kPresets))
        return nullptr;

    PI_LOG(AREA_PI, LOG_INFO, "PI_CreateIOSCompositionForExport - started");
    auto composition = std::make_shared<const AV::Composition>(CreateInternalComposition(timeline, kFrameSize, false));
    PI_LOG(AREA_PI, LOG_INFO, "PI_CreateIOSCompositionForExport - finished");
    return std::make_shared<AV::ExportSession>(std::move(composition), preset->second);
}

void ReleaseOnMediaQueue(const char* service, std::shared_ptr<void> object)
{
    if (object)
        PI_GetMediaQueue().Async([service, object = std::move(object)] { PI_LOG(AREA_PI, LOG_DETAIL, "%s", service); });
}

} // namespace

void PI_CreateIOSCompositionForPlayback(std::shared_ptr<ITimeline> timeline, Time /*start*/, Time /*end*/,
                                        PlayerItemCompletion completion)
{
    const Builder build = [timeline] { return CreateInternalComposition(timeline, kFrameSize, true); };
    RenderPhotosToVideo(timeline, [build, completion = std::move(completion)]() mutable {
        QueuePlayerItem("PI_CreateIOSCompositionForPlayback", build, std::move(completion));
    });
}

void PI_CreateIOSSingleMediaCompositionForPlayback(std::shared_ptr<IMedia> media, PlayerItemCompletion completion)
{
    const Builder build = [media] { return CreateInternalCompositionForMedia(media, kFrameSize, true); };
    QueuePlayerItem("PI_CreateIOSSingleMediaCompositionForPlayback", build, std::move(completion));
}

void PI_CreateIOSBlankMediaCompositionForPlayback(Time duration, PlayerItemCompletion completion)
{
    const Builder build = [duration] { return CreateInternalBlankComposition(duration, kFrameSize, true); };
    QueuePlayerItem("PI_CreateIOSBlankMediaCompositionForPlayback", build, std::move(completion));
}

void PI_ReleaseIOSCompositionForPlayback(std::shared_ptr<AV::PlayerItem> item)
{
    ReleaseOnMediaQueue("PI_ReleaseIOSCompositionForPlayback", std::move(item));
}

void PI_CreateIOSCompositionForExport(std::shared_ptr<ITimeline> timeline, Time /*start*/, Time /*end*/,
                                      std::string presetName, ExportSessionCompletion completion)
{
    RenderPhotosToVideo(timeline, [timeline, presetName = std::move(presetName), completion = std::move(completion)] {
        std::shared_ptr<AV::ExportSession> session;
        PI_GetMediaQueue().Sync([&] { session = CreateExportSession(timeline, presetName); });
        Base::MainQueue().Async([session = std::move(session), completion] { completion(session); });
    });
}

void PI_ReleaseIOSCompositionForExport(std::shared_ptr<AV::ExportSession> session)
{
    ReleaseOnMediaQueue("PI_ReleaseIOSCompositionForExport", std::move(session));
}
