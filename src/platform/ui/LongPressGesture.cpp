#include "platform/ui/LongPressGesture.h"

namespace UI {

LongPressGesture::LongPressGesture(Purpose purpose, double seconds)
    : _purpose(purpose)
    , _seconds(seconds)
{
}

void LongPressGesture::touchDown(Touches touches)
{
    if (touches.size() > 1)
        return fail();

    setLocation(touches.front().position);
    if (!touches.front().isMouse || _purpose == Opens)
        _hold.StartOnce(_seconds, [this] { begin(); });
}

void LongPressGesture::touchMoved(Touches touches)
{
    const Touch& touch = touches.front();
    if (!isRunning()) {
        if (!touch.hasMoved())
            return;
        if (!touch.isMouse || _purpose == Opens || !begin())
            return fail();
    }
    setLocation(touch.position);
    change();
}

void LongPressGesture::touchUp(Touches touches, const Touch& lifted)
{
    if (!isRunning())
        return fail();
    if (lifted.id == touches.front().id) {
        setLocation(lifted.position);
        end();
    }
}

void LongPressGesture::reset()
{
    _hold.Stop();
}

} // namespace UI
