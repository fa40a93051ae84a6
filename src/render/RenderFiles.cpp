#include "render/RenderFiles.h"

#include "base/Paths.h"
#include "base/Text.h"
#include "model/timeline/Timeline.h"
#include "platform/media/MediaInfo.h"

using namespace TimelineModel;

std::optional<std::string> PI_Media_BuildRenderPath(ITimeline& timeline)
{
    const std::optional<std::string> folder = Base::RenderFolderOfProject(timeline.GetName());
    if (!folder)
        return std::nullopt;

    // A folder that cannot be made shows when the movie is created.
    Base::CreateFolder(*folder);
    return Base::JoinPath(*folder, Base::Format("%ld.mov", static_cast<Timeline&>(timeline).GetNextRenderID()));
}

bool RenderModel::StoreRender(ITimeline& timeline, const std::shared_ptr<IMedia>& media, const std::string& path,
                              std::function<bool()> isCurrent)
{
    // The probe is remembered, so the media does not have to open the file under the lock.
    const std::string url = Base::PathToFileURL(path);
    if (AV::Probe(url)->readable
        && static_cast<Timeline&>(timeline).StoreRender(std::static_pointer_cast<Media>(media), url,
                                                        std::move(isCurrent)))
        return true;
    PI_Paths_RemoveFile(path);
    return false;
}
