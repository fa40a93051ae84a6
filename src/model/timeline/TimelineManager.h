#pragma once

#include "model/timeline/ITimelineManager.h"

#include <map>

namespace TimelineModel {

/// The registry of the projects folder. It keeps no reference to the timelines that it hands out.
class TimelineManager final : public ITimelineManager {
public:
    TimelineManager();

    long GetTimelineCount() const override { return std::ssize(_paths); }
    std::string GetTimelineName(long index) const override;
    std::shared_ptr<ITimeline> GetTimeline(long index, bool headerOnly) const override;
    std::shared_ptr<ITimeline> ReadTimeline(long index) const override;
    long GetTimelineIndex(const std::shared_ptr<ITimeline>& timeline) const override;
    bool HasTimeline(const std::string& name) const override { return _paths.contains(name); }
    std::shared_ptr<ITimeline> CreateNewTimeline(const std::string& name) override;
    bool RenameTimeline(const std::shared_ptr<ITimeline>& timeline, const std::string& newName) override;
    bool DeleteTimeline(const std::shared_ptr<ITimeline>& timeline) override;
    bool DeleteDamagedTimeline(const std::string& name) override;
    bool AddEnumeratedProject(const std::string& name, const std::string& path) override;
    void DeleteAllForTesting() override;
    std::shared_ptr<ITimeline> CreateEmptyTimeline() const override;

    /// Lists the projects folder anew.
    void Enumerate();

private:
    bool IsTaken(const std::string& name) const;

    /// The project files by project name.
    std::map<std::string, std::string> _paths;
};

} // namespace TimelineModel
