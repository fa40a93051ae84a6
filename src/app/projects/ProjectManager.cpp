#include "app/projects/ProjectManager.h"

#include "app/globals/KivGlobals.h"
#include "app/projects/NewProjectController.h"
#include "app/projects/ProjectListController.h"
#include "app/projects/RenameController.h"
#include "app/settings/CreditsController.h"
#include "app/settings/SettingsController.h"
#include "app/widgets/Covering.h"
#include "app/widgets/OrientedBackground.h"
#include "platform/ui/Alert.h"

using UI::Image;

namespace {

constexpr QSizeF kToolButtonSize{52, 56};
constexpr double kDialogFadeSeconds = 0.3;

struct PageLayout {
    QRectF list;
    double toolbarY;
    /// New, rename, share, delete, settings and help.
    std::array<double, 6> buttonX;
};

constexpr PageLayout kLandscape{{400, 80, 624, 668}, 12, {442, 506, 570, 634, 884, 948}};
constexpr PageLayout kPortrait{{144, 80, 624, 924}, 12, {186, 250, 314, 378, 628, 692}};
constexpr PageLayout kPhone{{0, 60, 320, 420}, 2, {4, 56, 108, 160, 212, 264}};

} // namespace

ProjectManager::ProjectManager()
    : _projectListController(std::make_shared<ProjectListController>(*this))
{
}

void ProjectManager::loadView()
{
    ViewController::loadView();
    view()->setObjectName("projectPage");
    view()->setBackgroundColor(UI::Theme::kField);
    if (globals().isPhone()) {
        view()
            ->add(QRectF(0, 0, view()->width(), kPhone.list.top()))
            ->setBackgroundColor(globals().toolbarGradientColorEnd());
    } else {
        _background = view()->add<OrientedBackground>(Image::named("projectPageBackgroundLandscape"),
                                                      Image::named("projectPageBackgroundPortrait"));
    }
    addToolbar();
    addList();
    didSelectRowWithIndex(ProjectListController::kNoRow);
}

void ProjectManager::addToolbar()
{
    _addStoryButton =
        addToolButton(localized("NEW PROJECT"), Image::named("projectPageNew"), [this] { addNewStory(); });
    _renameButton = addToolButton(localized("TOOL_RENAME"), Image::named("projectPageRename"), [this] { rename(); });
    _exportButton =
        addToolButton(localized("TOOL_SHARE"), Image::named("projectPageShare"), [this] { exportProject(); });
    _trashCanButton = addToolButton(localized("TOOL_DELETE"), Image::named("projectPageDelete"), [this] { remove(); });
    _settingsButton =
        addToolButton(localized("SETTINGS"), Image::named("projectPageSettings"), [this] { showSettings(); });
    _helpButton = addToolButton(localized("HELP"), Image::named("projectPageHelp"), [] { globals().showHelp(); });
    _addStoryButton->setTitleColor(globals().buttonColorSelected());
}

/// The icon is drawn for the whole button, and leaves room for the title below it.
std::shared_ptr<UI::Button> ProjectManager::addToolButton(const QString& title, const Image& icon,
                                                          std::function<void()> action)
{
    auto button = view()->add<UI::Button>();
    button->setBackgroundImage(icon);
    button->setTitle(title);
    button->setFont(globals().interfaceFont(12));
    button->setShrinksToFit(true);
    button->setTitleInsets({.top = 32, .bottom = 4});
    connect(button.get(), &UI::Button::tapped, this, std::move(action));
    return button;
}

void ProjectManager::addList()
{
    _tablePlaceHolder = view()->add();
    const auto shadow = std::make_shared<UI::ImageView>(Image::named("projectPageOverlayShadow.png"));
    for (const auto& layer : {_projectListController->view(), std::shared_ptr<UI::View>(shadow)}) {
        layer->setFrame({});
        layer->setFlexibility(UI::View::FlexibleSize);
        _tablePlaceHolder->addSubview(layer);
    }
}

void ProjectManager::changeOrientation(UI::Orientation orientation)
{
    const PageLayout& layout = globals().isPhone() ? kPhone : UI::isLandscape(orientation) ? kLandscape : kPortrait;
    if (_background)
        _background->changeOrientation(orientation);
    _tablePlaceHolder->setFrame(layout.list);

    const std::array buttons{_addStoryButton, _renameButton,   _exportButton,
                             _trashCanButton, _settingsButton, _helpButton};
    for (size_t index = 0; index < buttons.size(); ++index)
        buttons[index]->setFrame({QPointF(layout.buttonX[index], layout.toolbarY), kToolButtonSize});
}

bool ProjectManager::shouldAutorotateTo(UI::Orientation orientation) const
{
    return !globals().isPhone() || !UI::isLandscape(orientation);
}

void ProjectManager::viewWillAppear()
{
    changeOrientation(globals().rootViewController()->uiOrientation());
}

void ProjectManager::viewDidAppear()
{
    globals().trackWithPage("ProjectManager");
}

// Projects

void ProjectManager::didSelectRowWithIndex(int index)
{
    for (const auto& button : {_renameButton, _exportButton, _trashCanButton})
        button->setEnabled(index != ProjectListController::kNoRow);
}

void ProjectManager::addNewStory()
{
    _addStoryButton->setEnabled(false);
    coverWithPage(*view(), std::make_shared<NewProjectController>(), kDialogFadeSeconds,
                  {this, [this] { _addStoryButton->setEnabled(true); }});
}

void ProjectManager::rename()
{
    globals().closeProject();
    coverWithPage(*view(), std::make_shared<RenameController>(*_projectListController), kDialogFadeSeconds);
}

void ProjectManager::remove()
{
    enum Answer { No, Yes };
    const auto answered = [this](int answer) {
        if (answer == Yes)
            _projectListController->deleteSelectedProject();
    };
    UI::Alert::show(localized("DELETE TITLE"), localized("DELETE DESCRIPTION"), {localized("NO"), localized("YES")},
                    {this, answered});
}

void ProjectManager::exportProject()
{
    const TimelineHandle project = _projectListController->openSelectedProject();
    if (!project || !globals().checkCanShare(*project))
        return;
    globals().setTimeline(project);
    globals().showExport(true);
}

// Other pages

void ProjectManager::showSettings()
{
    if (!_settings.isClosed())
        return;
    const auto tappedOutside = [this] {
        dismissSettings();
        if (!globals().isPhone())
            globals().trackWithPage("Settings", "dismissed");
    };
    _settings.present(std::make_shared<SettingsController>(), *view(), _settingsButton->frame(), {this, tappedOutside});
}

void ProjectManager::dismissSettings()
{
    if (!_settings.isOpen())
        return;
    globals().writeSettings();
    _settings.dismiss();
}

void ProjectManager::showCredits()
{
    coverWithPage(*view(), std::make_shared<CreditsController>(), 0.5);
}

bool ProjectManager::openProjectAgain(ClipHandle& selected)
{
    return _projectListController->openProjectAgain(selected);
}

bool ProjectManager::readsOpenProjectAsShown() const
{
    return _projectListController->readsOpenProjectAsShown();
}

void ProjectManager::rebuildLibrary()
{
    globals().checkAndUpdateFromDevice(view().get(), true, true);
}
