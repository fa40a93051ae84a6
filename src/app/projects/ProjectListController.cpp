#include "app/projects/ProjectListController.h"

#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "app/projects/ProjectCell.h"
#include "app/projects/ProjectManager.h"
#include "model/timeline/ITimelineManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LongPressGesture.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TapGesture.h"

using TimelineModel::GetTimelineManager;

namespace {

constexpr int kFewestRows = 10;
constexpr double kHighlightFadeSeconds = 0.15;
/// Long enough for a change to be drawn before the work that it announces.
constexpr double kMomentSeconds = 0.05;

int projectCount()
{
    return static_cast<int>(GetTimelineManager()->GetTimelineCount());
}

} // namespace

ProjectListController::ProjectListController(ProjectManager& parentController)
    : _parentController(parentController)
    , _icons([this](const std::string& name) { updateThumbnail(name); })
{
}

void ProjectListController::viewDidLoad()
{
    UI::TableView& table = tableView();
    table.setObjectName("projectList");
    table.setSeparatorColor(Qt::transparent);
    table.setRowHeight(globals().isPhone() ? 80 : 104);
    table.setBackgroundColor(Qt::transparent);
    table.setShowsScrollIndicators(false);

    _activityIndicator = table.add<UI::Spinner>();
    // The frame fits the tablet's icon only, so the phone's picture is just a mark at the edge of the film.
    _highlightFrame = table.add<UI::ImageView>(UI::Image::named(
        globals().isPhone() ? "projectPageHightlightFrame_iPod.png" : "projectPageHightlightFrame.png"));
    _highlightFrame->setAlpha(0);
}

void ProjectListController::viewWillAppear()
{
    tableView().reloadData();
    TableViewController::viewWillAppear();
    selectProjectAtIndex(_currRow);
    selectCurrentProject();
}

void ProjectListController::viewDidDisappear()
{
    _activityIndicator->stopAnimating();
    _icons.cancelRequests();
}

// Rows

int ProjectListController::numberOfRows(int)
{
    return std::max(projectCount() + 1, kFewestRows);
}

std::shared_ptr<UI::TableCell> ProjectListController::cellForRow(UI::IndexPath path)
{
    auto cell = tableView().dequeueCell<ProjectCell>(ProjectCell::kReuseIdentifier);
    if (!cell) {
        cell = std::make_shared<ProjectCell>(view()->width());
        cell->addGesture<UI::TapGesture>(this, &ProjectListController::handleTwoFingerTap, 1, 2);
        cell->addGesture<UI::LongPressGesture>(this, &ProjectListController::handleLongPress,
                                               UI::LongPressGesture::Opens);
    }
    cell->showProject(GetTimelineManager()->GetTimelineName(path.row), projectForCell(path.row).get());
    return cell;
}

TimelineHandle ProjectListController::projectForCell(int row)
{
    const auto manager = GetTimelineManager();
    const TimelineHandle header = manager->GetTimeline(row, true);
    // A rotation lays the list out also while a project is being edited.
    if (!header || header->GetIconDataSize() > 0 || !view()->isInWindow())
        return header;

    // The open project must know of its own icon, to drop it with the next edit.
    const bool isOpen = globals().getTimeline()->GetPath() == header->GetPath();
    const TimelineHandle project = isOpen ? globals().getTimeline() : manager->GetTimeline(row, false);
    if (!project)
        return header;
    _icons.requestPicon(project);
    return project;
}

void ProjectListController::updateThumbnail(const std::string& name)
{
    for (const UI::IndexPath path : tableView().visibleRows()) {
        if (GetTimelineManager()->GetTimelineName(path.row) != name)
            continue;
        tableView().reloadRow(path);
        if (path.row == _currRow)
            tableView().selectRow(path);
    }
}

// Selection

void ProjectListController::didSelectRow(UI::IndexPath path)
{
    if (_ignoreEvents) {
        tableView().selectRow({0, _currRow});
    } else if (path.row >= projectCount()) {
        clearSelection(0.3);
        _parentController.addNewStory();
    } else if (path.row == _currRow) {
        _ignoreEvents = true;
        _opening.StartOnce(kMomentSeconds, [this] { edit(); });
    } else {
        selectRowInTableView(path.row);
        _parentController.didSelectRowWithIndex(path.row);
    }
}

void ProjectListController::selectCurrentProject()
{
    const TimelineHandle open = globals().getTimeline();
    const long index = open->GetPath().empty() ? kNoRow : GetTimelineManager()->GetTimelineIndex(open);
    if (index == kNoRow)
        return;
    selectProjectAtIndex(index);
    _parentController.didSelectRowWithIndex(_currRow);
}

void ProjectListController::selectProjectAtIndex(long index)
{
    if (index < 0)
        return;
    const int row = static_cast<int>(index);
    tableView().selectRow({0, row}, UI::TableView::ScrollPosition::Middle, true);
    selectRowInTableView(row);
}

void ProjectListController::selectRowInTableView(int row)
{
    _currRow = row;
    UI::animate(kHighlightFadeSeconds, [this] { _highlightFrame->setAlpha(0); });
    _highlightMove.StartOnce(kHighlightFadeSeconds, [this] {
        _highlightFrame->setFrame(QRectF(41, 3, 134, 99).translated(tableView().rectForRow({0, _currRow}).topLeft()));
        UI::fadeIn(*_highlightFrame, kHighlightFadeSeconds);
    });
}

void ProjectListController::clearSelection(double fadeSeconds)
{
    tableView().clearSelection();
    _currRow = kNoRow;
    _highlightMove.Stop();
    UI::animate(fadeSeconds, [this] { _highlightFrame->setAlpha(0); });
    _parentController.didSelectRowWithIndex(kNoRow);
}

// Commands

int ProjectListController::projectRowUnder(const UI::Gesture& gesture)
{
    const auto path = tableView().rowAt(gesture.locationIn(view().get()));
    return !_ignoreEvents && path && path->row < projectCount() ? path->row : kNoRow;
}

void ProjectListController::handleTwoFingerTap(UI::Gesture& gesture)
{
    if (const int row = projectRowUnder(gesture); row != kNoRow) {
        _ignoreEvents = true;
        _currRow = row;
        edit();
    }
}

void ProjectListController::handleLongPress(UI::Gesture& gesture)
{
    const int row = projectRowUnder(gesture);
    if (gesture.state() != UI::Gesture::State::Began || row == kNoRow)
        return;
    selectRowInTableView(row);
    tableView().selectRow({0, row});
    _parentController.didSelectRowWithIndex(row);
    _parentController.rename();
}

void ProjectListController::edit()
{
    resignFirstResponder();
    const QRectF row = tableView().rectForRow({0, _currRow});
    _activityIndicator->setFrame({row.width() - 160, row.center().y() - 15, 30, 30});
    view()->bringSubviewToFront(_activityIndicator);
    _activityIndicator->startAnimating();
    _opening.StartOnce(kMomentSeconds, [this] { performEditProject(); });
}

void ProjectListController::performEditProject()
{
    _ignoreEvents = false;
    const TimelineHandle project = openSelectedProject();
    if (!project) {
        _activityIndicator->stopAnimating();
        return;
    }
    globals().setTimeline(project);
    globals().showProjects(false);
}

TimelineHandle ProjectListController::openSelectedProject()
{
    // The open project is let go first, so that nothing it still writes comes after this reads the file.
    closeProjects();
    TimelineHandle project = GetTimelineManager()->GetTimeline(_currRow, false);
    if (!project)
        showError(localized("PROJECT_NOT_OPENED", {GetTimelineManager()->GetTimelineName(_currRow)}));
    else if (const QString notice = missingClipsNotice(*project); !notice.isEmpty())
        showNotice(QString::fromStdString(project->GetName()), notice);
    return project;
}

// The project stays open, so that its undo and redo steps stay with it.
bool ProjectListController::openProjectAgain(ClipHandle& selected)
{
    const TimelineHandle project = globals().getTimeline();
    if (GetTimelineManager()->GetTimelineIndex(project) == kNoRow)
        return false;
    const TimelineModel::Time time = globals().getCurrentTime();
    if (!project->ReadAgain(selected)) {
        showError(localized("PROJECT_NOT_OPENED", {project->GetName()}));
        return false;
    }
    if (const QString notice = missingClipsNotice(*project); !notice.isEmpty())
        showNotice(QString::fromStdString(project->GetName()), notice);
    globals().setTimeline(project);
    globals().setCurrentTime(time, this);
    return true;
}

bool ProjectListController::readsOpenProjectAsShown() const
{
    const TimelineHandle project = globals().getTimeline();
    const long index = GetTimelineManager()->GetTimelineIndex(project);
    const TimelineHandle reading = index == kNoRow ? nullptr : GetTimelineManager()->ReadTimeline(index);
    return reading && project->ShowsTheSameAs(*reading);
}

QString ProjectListController::missingClipsNotice(const TimelineModel::ITimeline& project) const
{
    QStringList parts;
    if (const long absent = project.GetAbsentClipCount(); absent > 0)
        parts << (absent == 1 ? localized("CLIP_AWAY") : localized("CLIPS_AWAY", {std::to_string(absent)}));
    if (const long unlisted = project.GetUnlistedClipCount(); unlisted > 0)
        parts << (unlisted == 1 ? localized("CLIP_UNLISTED") : localized("CLIPS_UNLISTED", {std::to_string(unlisted)}));
    if (const long crowded = project.GetCrowdedOutClipCount(); crowded > 0)
        parts << (crowded == 1 ? localized("CLIP_NO_ROOM") : localized("CLIPS_NO_ROOM", {std::to_string(crowded)}));
    return parts.join(' ');
}

void ProjectListController::closeProjects()
{
    _icons.cancelRequests();
    globals().closeProject();
}

void ProjectListController::deleteSelectedProject()
{
    if (_currRow == kNoRow)
        return;
    closeProjects();

    const auto manager = GetTimelineManager();
    const std::string name = manager->GetTimelineName(_currRow);
    const TimelineHandle project = manager->GetTimeline(_currRow, true);
    if (!(project ? manager->DeleteTimeline(project) : manager->DeleteDamagedTimeline(name)))
        showError(localized("PROJECT_NOT_DELETED", {name}));

    tableView().reloadData();
    clearSelection(0.2);
}
