#include "platform/gl/GLDrawable.h"

void GLDrawable::SetPresentHandler(std::function<void()> handler)
{
    const std::lock_guard lock(_mutex);
    _handler = std::move(handler);
}

std::shared_ptr<const GLFrame> GLDrawable::GetLatestFrame() const
{
    const std::lock_guard lock(_mutex);
    return _latestFrame;
}

void GLDrawable::Present(GLFrame frame)
{
    const std::lock_guard lock(_mutex);
    _latestFrame = std::make_shared<const GLFrame>(std::move(frame));
    if (_handler)
        _handler();
}
