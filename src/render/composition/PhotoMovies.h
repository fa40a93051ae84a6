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
/// As `WaitForPhotoMovies`, for the end of the program: only the movie under way is made, as the reading of its photo
/// cannot be interrupted, and the requests made so far make no more. Their continuations still run.
void StopPhotoMovies();

} // namespace RenderModel
