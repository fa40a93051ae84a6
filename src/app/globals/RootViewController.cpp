#include "app/globals/RootViewController.h"

#include "app/globals/KivGlobals.h"
#include "platform/ui/Screen.h"

namespace {

const char* nameOf(UI::Orientation orientation)
{
    return UI::isLandscape(orientation) ? "landscape" : "portrait";
}

std::vector<UI::ViewController*> pages()
{
    std::vector<UI::ViewController*> all{globals().projectManager(), globals().editor(), globals().exportManager()};
    std::erase(all, nullptr);
    return all;
}

} // namespace

RootViewController::RootViewController()
    : _uiOrientation(UI::Screen::orientation())
{
    globals().trackWithPage("initialOrientation", nameOf(_uiOrientation));
}

void RootViewController::loadView()
{
    ViewController::loadView();
    view()->setBackgroundColor(Qt::black);
}

bool RootViewController::shouldAutorotateTo(UI::Orientation orientation) const
{
    return globals().isPhone() ? !UI::isLandscape(orientation) : !globals().isCameraVisible();
}

void RootViewController::willRotateTo(UI::Orientation orientation)
{
    _uiOrientation = orientation;
    globals().trackWithPage("rotateToOrientation", nameOf(orientation));
}

void RootViewController::willAnimateRotationTo(UI::Orientation orientation)
{
    _uiOrientation = orientation;
    for (UI::ViewController* page : pages())
        page->view()->setFrame(view()->bounds());
    for (UI::ViewController* page : pages())
        forwardRotationTo(*page);

    if (UI::View* help = globals().isHelpVisible() ? view()->viewWithTag(kHelpViewTag) : nullptr)
        help->setFrame(view()->bounds());
}

void RootViewController::didRotateFrom(UI::Orientation)
{
    for (UI::ViewController* page : pages())
        forwardRotationTo(*page);
}
