#include "model/timeline/TimelineManager.h"

#include "base/Assert.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "model/storage/ProjectFolders.h"
#include "model/timeline/Timeline.h"

namespace TimelineModel {

namespace {

Timeline& AsTimeline(const std::shared_ptr<ITimeline>& timeline)
{
    KIV_ASSERT(timeline);
    return static_cast<Timeline&>(*timeline);
}

bool RemoveFilesOfProject(const std::string& name, const std::string& path)
{
    PI_Paths_DeleteRenderFilesForProject(name);
    return RemoveProjectFile(path);
}

} // namespace

std::shared_ptr<ITimelineManager> GetTimelineManager()
{
    static const auto manager = std::make_shared<TimelineManager>();
    return manager;
}

bool IsValidProjectName(const std::string& name)
{
    return Base::IsPlainFileName(name) && Base::IsPlainFileName(name + std::string(kJournalSuffix))
           && !name.ends_with(kJournalSuffix);
}

TimelineManager::TimelineManager()
{
    Enumerate();
}

void TimelineManager::Enumerate()
{
    _paths.clear();
    PI_Paths_EnumerateProjects(*this);
}

bool TimelineManager::AddEnumeratedProject(const std::string& name, const std::string& path)
{
    _paths[name] = path;
    return true;
}

std::string TimelineManager::GetTimelineName(long index) const
{
    return index >= 0 && index < GetTimelineCount() ? std::next(_paths.begin(), index)->first : std::string();
}

std::shared_ptr<ITimeline> TimelineManager::GetTimeline(long index, bool headerOnly) const
{
    const auto found = _paths.find(GetTimelineName(index));
    return found == _paths.end() ? nullptr : Timeline::Open(found->first, found->second, headerOnly);
}

std::shared_ptr<ITimeline> TimelineManager::ReadTimeline(long index) const
{
    const auto found = _paths.find(GetTimelineName(index));
    return found == _paths.end() ? nullptr : Timeline::Read(found->first, found->second);
}

long TimelineManager::GetTimelineIndex(const std::shared_ptr<ITimeline>& timeline) const
{
    const auto found = timeline ? _paths.find(timeline->GetName()) : _paths.end();
    return found == _paths.end() ? -1 : std::distance(_paths.begin(), found);
}

std::shared_ptr<ITimeline> TimelineManager::CreateEmptyTimeline() const
{
    return Timeline::CreateInMemory();
}

/// A file may have appeared since the folder was listed.
bool TimelineManager::IsTaken(const std::string& name) const
{
    return HasTimeline(name) || PI_Paths_FileExists(ProjectPath(name));
}

std::shared_ptr<ITimeline> TimelineManager::CreateNewTimeline(const std::string& name)
{
    std::string unique = name;
    for (long counter = 1; IsValidProjectName(unique) && IsTaken(unique); ++counter)
        unique = Base::Format("%s %ld", name.c_str(), counter);
    if (!IsValidProjectName(unique))
        return nullptr;

    const std::string path = ProjectPath(unique);
    auto timeline = Timeline::Open(unique, path, false);
    if (timeline)
        AddEnumeratedProject(unique, path);
    else
        RemoveProjectFile(path);
    return timeline;
}

bool TimelineManager::RenameTimeline(const std::shared_ptr<ITimeline>& handle, const std::string& newName)
{
    Timeline& timeline = AsTimeline(handle);
    // No other thread gets to see the project without its tracks.
    const auto lock = timeline.Lock();
    const std::string oldName = timeline.GetName();
    const std::string oldPath = timeline.GetPath();
    if (newName == oldName)
        return !oldPath.empty();
    if (!IsValidProjectName(newName) || IsTaken(newName) || !timeline.PrepareToRename())
        return false;

    const std::string newPath = ProjectPath(newName);
    // SQLite would roll a stray journal of that name into the project.
    PI_Paths_RemoveFile(newPath + std::string(kJournalSuffix));
    if (!PI_Paths_MoveFile(oldPath, newPath)) {
        timeline.Rename(oldName, oldPath);
        return false;
    }

    PI_Paths_DeleteRenderFilesForProject(newName);
    PI_Paths_RenameRenderFilesForProject(oldName, newName);
    timeline.Rename(newName, newPath);
    Enumerate();
    return true;
}

bool TimelineManager::DeleteTimeline(const std::shared_ptr<ITimeline>& handle)
{
    Timeline& timeline = AsTimeline(handle);
    const std::string path = timeline.GetPath();
    if (path.empty())
        return false;

    timeline.PrepareToDelete();
    const bool removed = RemoveFilesOfProject(timeline.GetName(), path);
    Enumerate();
    return removed;
}

bool TimelineManager::DeleteDamagedTimeline(const std::string& name)
{
    const auto found = _paths.find(name);
    if (found == _paths.end() || Base::IsFolder(found->second))
        return false;
    const bool removed = RemoveFilesOfProject(name, found->second);
    Enumerate();
    return removed;
}

void TimelineManager::DeleteAllForTesting()
{
    for (const auto& [name, path] : _paths)
        RemoveFilesOfProject(name, path);
    Enumerate();
}

} // namespace TimelineModel

bool PI_Paths_EnumerateProjects(TimelineModel::ITimelineManager& manager)
{
    const std::string folder = PI_Paths_BuildDocPath(TimelineModel::kProjectsFolder);
    Base::CreateFolder(folder);

    bool found = false;
    for (const std::string& name : Base::ListFolder(folder)) {
        if (!name.ends_with(TimelineModel::kJournalSuffix))
            found |= manager.AddEnumeratedProject(name, Base::JoinPath(folder, name));
    }
    return found;
}
