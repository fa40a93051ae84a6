#pragma once

#include "app/projects/ProjectIcons.h"
#include "platform/ui/TableViewController.h"

class ProjectManager;

namespace UI {
class Spinner;
}

/// The saved projects, one to a row, and below them empty rows that each start a new one.
class ProjectListController : public UI::TableViewController {
public:
    static constexpr int kNoRow = -1;

    explicit ProjectListController(ProjectManager& parentController);

    int currentRow() const { return _currRow; }
    /// Does not tell the page.
    void selectProjectAtIndex(long index);
    /// Empty, after telling the user, when its file cannot be read.
    TimelineHandle openSelectedProject();
    /// Reads the open project anew from its file, as a tap on its row does, and keeps the current time.
    bool openProjectAgain(ClipHandle& selected);
    bool readsOpenProjectAsShown() const;
    void deleteSelectedProject();
    /// Lets go of every project that the application holds open, so that their files may move.
    void closeProjects();

    bool canBecomeFirstResponder() const override { return true; }
    void viewWillAppear() override;
    void viewDidDisappear() override;

    int numberOfRows(int section) override;
    std::shared_ptr<UI::TableCell> cellForRow(UI::IndexPath path) override;
    void didSelectRow(UI::IndexPath path) override;

protected:
    void viewDidLoad() override;

private:
    TimelineHandle projectForCell(int row);
    /// What the opening left out of the project, or nothing.
    QString missingClipsNotice(const TimelineModel::ITimeline& project) const;
    void updateThumbnail(const std::string& name);

    void selectCurrentProject();
    void selectRowInTableView(int row);
    void clearSelection(double fadeSeconds);

    int projectRowUnder(const UI::Gesture& gesture);
    void handleTwoFingerTap(UI::Gesture& gesture);
    void handleLongPress(UI::Gesture& gesture);
    void edit();
    void performEditProject();

    ProjectManager& _parentController;
    int _currRow = kNoRow;
    /// From the wish to open a project until it is open.
    bool _ignoreEvents = false;
    std::shared_ptr<UI::ImageView> _highlightFrame;
    std::shared_ptr<UI::Spinner> _activityIndicator;
    ProjectIcons _icons;
    Base::Timer _opening;
    Base::Timer _highlightMove;
};
