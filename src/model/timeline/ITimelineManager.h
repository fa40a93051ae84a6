#pragma once

#include "model/timeline/ITimeline.h"

namespace TimelineModel {

/// The saved projects, in the byte order of their names. Main thread only.
class ITimelineManager {
public:
    virtual ~ITimelineManager() = default;

    virtual long GetTimelineCount() const = 0;
    /// Empty for an index out of range.
    virtual std::string GetTimelineName(long index) const = 0;
    /// Opens the project anew; `headerOnly` reads just its date, icon and duration. Empty for an index out of range
    /// and for a file that is damaged or no project, which is left untouched.
    virtual std::shared_ptr<ITimeline> GetTimeline(long index, bool headerOnly) const = 0;
    /// Reads the project as an opening does, through a connection that cannot write, so that the file stays exactly
    /// as it is: for a look at what the file shows while the project is open. Nothing done to the reading is stored.
    /// Empty for an index out of range and for a file that an opening would have to upgrade, is damaged or no project.
    virtual std::shared_ptr<ITimeline> ReadTimeline(long index) const = 0;
    /// -1 for an empty handle or a project that is not listed.
    virtual long GetTimelineIndex(const std::shared_ptr<ITimeline>& timeline) const = 0;
    virtual bool HasTimeline(const std::string& name) const = 0;

    /// A name that is taken gets a number. Empty when the name is not valid or the file cannot be made.
    virtual std::shared_ptr<ITimeline> CreateNewTimeline(const std::string& name) = 0;
    /// Moves the project's file and renders, and reads its tracks anew. False, with the project as it was, when the
    /// name is taken or not valid, a step is open or the file cannot be moved.
    virtual bool RenameTimeline(const std::shared_ptr<ITimeline>& timeline, const std::string& newName) = 0;
    /// Removes the project's file and renders. False when there was no file to remove.
    virtual bool DeleteTimeline(const std::shared_ptr<ITimeline>& timeline) = 0;
    /// The same for a listed file that cannot be opened. A folder is no project, and stays.
    virtual bool DeleteDamagedTimeline(const std::string& name) = 0;

    virtual bool AddEnumeratedProject(const std::string& name, const std::string& path) = 0;
    virtual void DeleteAllForTesting() = 0;
    /// A project that lives in memory only, and has no undo history.
    virtual std::shared_ptr<ITimeline> CreateEmptyTimeline() const = 0;
};

/// The process's registry, which lists the projects folder on first use.
std::shared_ptr<ITimelineManager> GetTimelineManager();

/// Whether `name` can be a file in the projects folder, with room for its journal beside it.
bool IsValidProjectName(const std::string& name);

} // namespace TimelineModel

/// Reports each entry of the projects folder, but for journals, to the manager. True when there was one.
bool PI_Paths_EnumerateProjects(TimelineModel::ITimelineManager& manager);
