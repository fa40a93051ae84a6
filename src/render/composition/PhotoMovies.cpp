#include "render/composition/PhotoMovies.h"

#include "base/Log.h"
#include "base/Queue.h"
#include "model/timeline/ITimeline.h"
#include "render/FittedPhoto.h"
#include "render/Frame.h"
#include "render/RenderFiles.h"
#include "render/RenderSession.h"

#include <atomic>

namespace RenderModel {

using namespace TimelineModel;

namespace {

/// Not the media queue, for which an export makes the main thread wait.
Base::Queue& PhotoQueue()
{
    static Base::SerialQueue queue("com.veskor.photoQueue");
    return queue;
}

/// How often the movies asked for have been stopped. A request makes no more of them once this has changed.
std::atomic<uint64_t> g_stops = 0;

bool NeedsMovie(const IMedia& media)
{
    return media.GetAsset()->GetAssetType() == LibraryModel::atPhoto && !media.IsRendered();
}

std::vector<std::shared_ptr<IMedia>> PhotosWithoutMovie(const ITimeline& timeline)
{
    std::vector<std::shared_ptr<IMedia>> photos;
    const auto track = timeline.GetTrackForType(ttPrimaryVideo, 0);
    for (long index = 0; track && index < track->GetClipCount(); ++index) {
        if (auto media = track->GetClip(index)->GetMedia(0); media && NeedsMovie(*media))
            photos.push_back(std::move(media));
    }
    return photos;
}

bool WriteStill(const std::string& path, const AV::Bitmap& picture, Time step)
{
    RenderSession session = PI_RenderSessionStart(path, picture.GetSize(), step);
    bool ok = session != nullptr;
    for (int64_t time = 0; ok && time < kStillTicks; time += step.value)
        ok = PI_RenderSessionAddBuffer(session, picture.Pixels(), size_t(picture.Stride()), Ticks(time), step);
    return PI_RenderSessionEnd(std::move(session), ok);
}

void PI_RenderPhotoToVideo(ITimeline& timeline, const std::shared_ptr<IMedia>& media)
{
    // An earlier request may have asked for the same photo.
    if (!NeedsMovie(*media))
        return;

    const auto asset = media->GetAsset();
    const FitMode fitMode = media->GetFitMode();
    const AV::Bitmap picture = ReadFittedPhoto(asset->GetURL(), kFrameSize, fitMode);
    const auto path = picture.IsEmpty() ? std::nullopt : PI_Media_BuildRenderPath(timeline);
    const Time step = Ticks(TimeUtilities::GetTimeStepForTimecode(timeline.GetTimecode()));
    const auto isCurrent = [media = std::weak_ptr(media), asset, fitMode] {
        const auto photo = media.lock();
        return photo && photo->GetAsset() == asset && photo->GetFitMode() == fitMode;
    };
    if (!path || !WriteStill(*path, picture, step) || !StoreRender(timeline, media, *path, isCurrent)) {
        PI_LOG(AREA_PI, LOG_ERROR, "PI_RenderPhotoToVideo - finished with error");
        return;
    }
    PI_LOG(AREA_PI, LOG_DETAIL, "PI_RenderPhotoToVideo - finished");
}

} // namespace

void RenderPhotosToVideo(const std::shared_ptr<ITimeline>& timeline, std::function<void()> continuation)
{
    auto photos = timeline ? PhotosWithoutMovie(*timeline) : std::vector<std::shared_ptr<IMedia>>();
    if (photos.empty())
        return continuation();

    PhotoQueue().Async([timeline, photos = std::move(photos), continuation = std::move(continuation),
                        stops = g_stops.load()]() mutable {
        for (const auto& media : photos) {
            if (g_stops != stops)
                break;
            PI_RenderPhotoToVideo(*timeline, media);
        }
        Base::MainQueue().Async(std::move(continuation));
    });
}

void WaitForPhotoMovies()
{
    PhotoQueue().Sync([] {});
}

void StopPhotoMovies()
{
    ++g_stops;
    WaitForPhotoMovies();
}

} // namespace RenderModel
