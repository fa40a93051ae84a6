#include "platform/ui/TwoFingerGesture.h"

namespace UI {

void TwoFingerGesture::touchDown(Touches touches)
{
    if (touches.size() != 2)
        return;
    _line = {touches[0].position, touches[1].position};
    setLocation(_line.center());
    resetValue();
}

void TwoFingerGesture::touchMoved(Touches touches)
{
    if (touches.size() < 2)
        return;
    const QLineF line(touches[0].position, touches[1].position);
    if (line.isNull() || (!isRunning() && !(isDeliberate(_line, line) && begin())))
        return;

    if (!_line.isNull())
        applyMove(_line, line);
    _line = line;
    setLocation(line.center());
    change();
}

void TwoFingerGesture::touchUp(Touches touches, const Touch& lifted)
{
    if (!isRunning())
        fail();
    else if (lifted.id == touches[0].id || lifted.id == touches[1].id)
        end();
}

} // namespace UI
