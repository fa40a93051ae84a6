#include "app/projects/NewProjectController.h"

#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "app/projects/ProjectDate.h"
#include "model/timeline/ITimelineManager.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TextField.h"

NewProjectController::NewProjectController()
    : NameDialog(localized("CREATE NEW PROJECT"), {}, 0.7f)
{
}

void NewProjectController::viewDidLoad()
{
    nameField().setPlaceholder(localized("MY PROJECT"));
}

void NewProjectController::accept()
{
    if (name().empty())
        nameField().setText(localized("MY PROJECT"));
    if (_createPressed || !checkName())
        return;
    _createPressed = true;

    // The delay lets the spinner be drawn before the work.
    UI::View& panel = *nameField().superview();
    panel.add<UI::Spinner>(QRectF(panel.width() - 32, 12, 20, 20))->startAnimating();
    _creation.StartOnce(0.05, [this, projectName = name()] { performNewProject(projectName); });
}

void NewProjectController::cancel()
{
    _creation.Stop();
    close();
}

void NewProjectController::performNewProject(const std::string& projectName)
{
    close();
    const TimelineHandle project = TimelineModel::GetTimelineManager()->CreateNewTimeline(projectName);
    if (!project) {
        showError(localized("PROJECT_NOT_CREATED", {projectName}));
        return;
    }
    project->SetProjectDate(formatProjectDate(QDateTime::currentDateTime()));
    globals().setTimeline(project);
    globals().showProjects(false);
}
