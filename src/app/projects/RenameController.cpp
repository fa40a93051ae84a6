#include "app/projects/RenameController.h"

#include "app/globals/Alerts.h"
#include "app/globals/Texts.h"
#include "app/projects/ProjectListController.h"
#include "model/timeline/ITimelineManager.h"

using TimelineModel::GetTimelineManager;

namespace {

std::string selectedName(const ProjectListController& list)
{
    return GetTimelineManager()->GetTimelineName(list.currentRow());
}

} // namespace

RenameController::RenameController(ProjectListController& list)
    : NameDialog(localized("RENAME PROJECT"), QString::fromStdString(selectedName(list)), 0.6f)
    , _list(list)
{
}

void RenameController::accept()
{
    if (name().empty())
        refuse(localized("BLANK TITLE"), localized("BLANK TITLE DESCRIPTION"), localized("CANCEL"));
    else if (name() == selectedName(_list))
        close();
    else if (GetTimelineManager()->HasTimeline(name()))
        refuse(localized("BAD NAME"), localized("TAKEN NAME DESCRIPTION", {name()}), localized("OK"));
    else if (checkName())
        rename();
}

void RenameController::rename()
{
    close();
    _list.closeProjects();
    const TimelineHandle project = _list.openSelectedProject();
    if (!project)
        return;
    if (!GetTimelineManager()->RenameTimeline(project, name()))
        showError(localized("PROJECT_NOT_RENAMED", {project->GetName()}));

    _list.tableView().reloadData();
    _list.selectProjectAtIndex(GetTimelineManager()->GetTimelineIndex(project));
}
