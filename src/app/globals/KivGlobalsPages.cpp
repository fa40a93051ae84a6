#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "base/Container.h"
#include "base/Log.h"
#include "base/URL.h"
#include "model/timeline/ITimeline.h"
#include "platform/desktop/LocationManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kPageChangeSeconds = 0.5;

bool isOnScreen(UI::ViewController& page)
{
    return page.isViewLoaded() && page.view()->superview();
}

} // namespace

void KivGlobals::createControllers(UI::Window& window)
{
    _rootController = std::make_shared<RootViewController>();
    window.setRootController(_rootController);
    _projectManager = _factory.projectPage();
    _exportManagerController = _factory.sharePage();
    _editorController = _factory.editor();
    setEditor(_editorController.get());
}

void KivGlobals::showProjects(bool show)
{
    if (!show) {
        flip(*_projectManager, *_editorController, FlipDirection::Forward);
    } else if (isOnScreen(*_editorController)) {
        const auto forgetClips = [this] {
            forgetSelection();
            forgetDragClip();
        };
        flip(*_editorController, *_projectManager, FlipDirection::Back, {this, forgetClips});
    } else {
        _projectManager->view()->setFrame(_rootController->view()->bounds());
        _rootController->view()->addSubview(_projectManager->view());
        UI::fadeIn(*_projectManager->view(), kPageChangeSeconds);
    }
}

void KivGlobals::showExport(bool show)
{
    if (!_exportManagerController || show == isOnScreen(*_exportManagerController))
        return;
    if (!show) {
        flip(*_exportManagerController, *_exportCaller, FlipDirection::Back);
        return;
    }
    _exportCaller = _editorController.get();
    if (isOnScreen(*_projectManager))
        _exportCaller = _projectManager.get();
    flip(*_exportCaller, *_exportManagerController, FlipDirection::Forward);
}

void KivGlobals::flip(UI::ViewController& from, UI::ViewController& to, FlipDirection direction, UI::Callback<> done)
{
    if (!isOnScreen(from))
        return;

    using enum UI::FlipFrom;
    const bool forward = direction == FlipDirection::Forward;
    const bool landscape = UI::isLandscape(_rootController->uiOrientation());
    const UI::FlipFrom side = landscape ? (forward ? Top : Bottom) : (forward ? Right : Left);
    to.view()->setFrame(_rootController->view()->bounds());
    UI::flip(*from.view(), to.view(), side, kPageChangeSeconds, std::move(done));
}

bool KivGlobals::checkCanShare(const TimelineModel::ITimeline& timeline)
{
    QString obstacle;
    if (timeline.GetTimelineDuration().value == 0)
        obstacle = localized("EMPTYSTORY");
    else if (!Platform::LocationManager::IsAllowed())
        obstacle = localized("PURPOSE") + "\n" + localized("ENABLELOCATION");
    else
        return true;

    showNotice(localized("CANTSHARE"), obstacle);
    return false;
}

void KivGlobals::showHelp()
{
    const auto path = Base::Container::FindInBundle("Help/ZentavoiOSHelp.html");
    const std::string url = path ? Base::PathToFileURL(*path) : "";
    PI_LOG(AREA_UIGLOBALS, LOG_INFO, "Helpfile is %s", url.c_str());

    if (const auto page = _factory.helpPage(url)) {
        page->view()->setFrame(_rootController->view()->bounds());
        _rootController->view()->addController(page);
        _isHelpVisible = true;
    }
}
