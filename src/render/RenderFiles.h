#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// How a rendered movie gets its name, and becomes part of its project. Any thread.

namespace TimelineModel {
class IMedia;
class ITimeline;
} // namespace TimelineModel

/// A path in the project's render folder that was never handed out before; the folder is created. Empty when the
/// project's name would lead out of that folder.
std::optional<std::string> PI_Media_BuildRenderPath(TimelineModel::ITimeline& timeline);

namespace RenderModel {

/// Makes the finished movie the media's render. The project may have been edited since the rendering began, so
/// `isCurrent` is asked first, under the project's lock; while an edit is open the movie waits for it to end and is
/// asked then, on the thread that ends it, so `isCurrent` holds what it looks at. A movie that is outdated or
/// unreadable, or whose media row cannot be written, is deleted and the media stays as it was: false.
bool StoreRender(TimelineModel::ITimeline& timeline, const std::shared_ptr<TimelineModel::IMedia>& media,
                 const std::string& path, std::function<bool()> isCurrent);

} // namespace RenderModel
