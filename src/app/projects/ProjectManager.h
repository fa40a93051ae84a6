#pragma once

#include "app/globals/IProjectPage.h"
#include "app/widgets/PanelPresenter.h"

class OrientedBackground;
class ProjectListController;

namespace UI {
class Button;
class Image;
} // namespace UI

/// The first page: the list of projects under a toolbar that creates, renames, shares and deletes them.
class ProjectManager : public IProjectPage {
public:
    ProjectManager();

    /// -1 for none.
    void didSelectRowWithIndex(int index);
    void addNewStory();
    void rename();

    bool openProjectAgain(ClipHandle& selected) override;
    bool readsOpenProjectAsShown() const override;
    void dismissSettings() override;
    void showCredits() override;
    void rebuildLibrary() override;

    bool shouldAutorotateTo(UI::Orientation orientation) const override;
    void willAnimateRotationTo(UI::Orientation orientation) override { changeOrientation(orientation); }
    void viewWillAppear() override;
    void viewDidAppear() override;

protected:
    void loadView() override;

private:
    void addToolbar();
    std::shared_ptr<UI::Button> addToolButton(const QString& title, const UI::Image& icon,
                                              std::function<void()> action);
    void addList();
    void changeOrientation(UI::Orientation orientation);

    void remove();
    void exportProject();
    void showSettings();

    std::shared_ptr<ProjectListController> _projectListController;
    std::shared_ptr<OrientedBackground> _background;
    std::shared_ptr<UI::View> _tablePlaceHolder;
    std::shared_ptr<UI::Button> _addStoryButton;
    std::shared_ptr<UI::Button> _renameButton;
    std::shared_ptr<UI::Button> _exportButton;
    std::shared_ptr<UI::Button> _trashCanButton;
    std::shared_ptr<UI::Button> _settingsButton;
    std::shared_ptr<UI::Button> _helpButton;
    PanelPresenter _settings;
};
