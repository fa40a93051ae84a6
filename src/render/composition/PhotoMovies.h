#pragma once

#include <functional>
#include <memory>

namespace TimelineModel {
class ITimeline;
}

namespace RenderModel {

/// A composition plays movies only, so this gives a short one to every photo of the main track that has none. A photo
/// that fails stays without, until the next call. Main thread; the movies are made on a queue of their own.
///
/// `continuation` runs exactly once: inside the call when there is nothing to do, otherwise on the main queue.
void RenderPhotosToVideo(const std::shared_ptr<TimelineModel::ITimeline>& timeline, std::function<void()> continuation);

/// Returns once the movies that were asked for are made. They use the library and the container, which must outlast
/// them.
void WaitForPhotoMovies();
/// For a project that is let go: the requests made for it so far make no more movies, the one under way included, and
/// from the return on none of them writes into its file. Returns at once; their continuations still run. A photo left
/// without its movie gets one at the project's next request.
void StopPhotoMovies(const TimelineModel::ITimeline& timeline);
/// For the end of the program: the requests made so far make no more, the one under way included, and this returns
/// once they have ended. Their continuations still run.
void StopPhotoMovies();

} // namespace RenderModel
