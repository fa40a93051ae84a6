#include "platform/ui/Overlay.h"

#include "base/Assert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace UI {

namespace {

constexpr double kFadeSeconds = 0.15;

} // namespace

Overlay::Overlay()
    : View(Screen::bounds())
{
    setFlexibility(FlexibleSize);
}

void Overlay::show()
{
    KIV_ASSERT(Window::current());
    _presented = true;
    setFrame(Screen::bounds());
    Window::current()->canvas().addSubview(shared_from_this());
    layoutIfNeeded();
    fadeIn(*this, kFadeSeconds);
}

void Overlay::dismiss(bool animated)
{
    if (!std::exchange(_presented, false))
        return;
    if (animated)
        animate(kFadeSeconds, [this] { setAlpha(0); }, {this, [this] { close(); }});
    else
        close();
}

void Overlay::close()
{
    removeFromSuperview();
    didClose();
}

} // namespace UI
