#include "platform/ui/Screen.h"

#include "platform/ui/Window.h"

namespace UI {

QRectF Screen::bounds()
{
    return {QPointF(), Window::canvasSize(isPhone() ? Window::Device::Phone : Window::Device::Tablet, orientation())};
}

Orientation Screen::orientation()
{
    return Window::current() ? Window::current()->orientation() : Orientation::LandscapeRight;
}

bool Screen::isPhone()
{
    return Window::current() && Window::current()->device() == Window::Device::Phone;
}

double Screen::scale()
{
    const Window* window = Window::current();
    return window ? window->canvasScale() * window->devicePixelRatio() : 1;
}

} // namespace UI
