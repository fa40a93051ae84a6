#include "render/composition/PhotoMovies.h"

#include "base/Log.h"
#include "base/Queue.h"
#include "model/timeline/Timeline.h"
#include "render/FittedPhoto.h"
#include "render/Frame.h"
#include "render/RenderFiles.h"
#include "render/RenderSession.h"

#include <list>
#include <mutex>

namespace RenderModel {

using namespace TimelineModel;

namespace {

/// Not the media queue, for which an export makes the main thread wait.
Base::Queue& PhotoQueue()
{
    static Base::SerialQueue queue("com.veskor.photoQueue");
    return queue;
}

/// The calls whose movies are not all made yet, each with its project and what stops it. Any thread.
class Requests {
public:
    struct Request {
        const ITimeline* project;
        std::stop_source stop;
    };
    using Handle = std::list<Request>::iterator;

    Handle Add(const ITimeline& project, std::stop_source stop)
    {
        const std::scoped_lock lock(_mutex);
        return _requests.insert(_requests.end(), {&project, std::move(stop)});
    }
    void Remove(Handle request)
    {
        const std::scoped_lock lock(_mutex);
        _requests.erase(request);
    }
    /// Those of one project, or with none, all.
    void Stop(const ITimeline* project)
    {
        const std::scoped_lock lock(_mutex);
        for (Request& request : _requests) {
            if (!project || request.project == project)
                request.stop.request_stop();
        }
    }

private:
    std::mutex _mutex; ///< Guards `_requests`.
    std::list<Request> _requests;
};

Requests& PendingRequests()
{
    static Requests requests;
    return requests;
}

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

bool WriteStill(const std::string& path, const AV::Bitmap& picture, Time step, const std::stop_token& stop)
{
    RenderSession session = PI_RenderSessionStart(path, picture.GetSize(), step);
    bool ok = session != nullptr;
    for (int64_t time = 0; ok && time < kStillTicks; time += step.value) {
        ok = !stop.stop_requested()
             && PI_RenderSessionAddBuffer(session, picture.Pixels(), size_t(picture.Stride()), Ticks(time), step);
    }
    return PI_RenderSessionEnd(std::move(session), ok);
}

/// The name is handed out under the project's lock, as the movie is stored: a project that is let go stops its
/// requests under that lock, so nothing of theirs reaches its file after that.
std::optional<std::string> RenderPathUnlessStopped(ITimeline& timeline, const std::stop_token& stop)
{
    const auto lock = static_cast<Timeline&>(timeline).Lock();
    if (stop.stop_requested())
        return std::nullopt;
    return PI_Media_BuildRenderPath(timeline);
}

void PI_RenderPhotoToVideo(ITimeline& timeline, const std::shared_ptr<IMedia>& media, const std::stop_token& stop)
{
    // An earlier request may have asked for the same photo.
    if (!NeedsMovie(*media))
        return;

    const auto asset = media->GetAsset();
    const FitMode fitMode = media->GetFitMode();
    const AV::Bitmap picture = ReadFittedPhoto(asset->GetURL(), kFrameSize, fitMode, stop);
    const auto path = picture.IsEmpty() ? std::nullopt : RenderPathUnlessStopped(timeline, stop);
    const Time step = Ticks(TimeUtilities::GetTimeStepForTimecode(timeline.GetTimecode()));
    const auto isCurrent = [media = std::weak_ptr(media), asset, fitMode, stop] {
        const auto photo = media.lock();
        return !stop.stop_requested() && photo && photo->GetAsset() == asset && photo->GetFitMode() == fitMode;
    };
    if (!path || !WriteStill(*path, picture, step, stop) || !StoreRender(timeline, media, *path, isCurrent)) {
        if (stop.stop_requested())
            PI_LOG(AREA_PI, LOG_DETAIL, "PI_RenderPhotoToVideo - stopped");
        else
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

    std::stop_source stopSource;
    const Requests::Handle request = PendingRequests().Add(*timeline, stopSource);
    PhotoQueue().Async([timeline, photos = std::move(photos), continuation = std::move(continuation), request,
                        stop = stopSource.get_token()]() mutable {
        for (const auto& media : photos) {
            if (stop.stop_requested())
                break;
            PI_RenderPhotoToVideo(*timeline, media, stop);
        }
        PendingRequests().Remove(request);
        Base::MainQueue().Async(std::move(continuation));
    });
}

void WaitForPhotoMovies()
{
    PhotoQueue().Sync([] {});
}

void StopPhotoMovies(const ITimeline& timeline)
{
    const auto lock = static_cast<const Timeline&>(timeline).Lock();
    PendingRequests().Stop(&timeline);
}

void StopPhotoMovies()
{
    PendingRequests().Stop(nullptr);
    WaitForPhotoMovies();
}

} // namespace RenderModel
