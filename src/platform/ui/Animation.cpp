#include "platform/ui/Animation.h"

#include "base/Queue.h"
#include "platform/ui/FlipView.h"

#include <QScopedValueRollback>

namespace UI {

namespace {

double g_duration = 0;

} // namespace

void animate(double seconds, const std::function<void()>& changes, Callback<> completion)
{
    const QScopedValueRollback duration(g_duration, seconds);
    changes();
    Base::MainQueue().After(seconds, std::move(completion));
}

double currentAnimationDuration()
{
    return g_duration;
}

void fadeIn(View& view, double seconds, Callback<> completion)
{
    view.setAlpha(0);
    animate(
        seconds, [&] { view.setAlpha(1); }, std::move(completion));
}

void flip(View& from, std::shared_ptr<View> to, FlipFrom side, double seconds, Callback<> completion)
{
    // A second request for a change that has been made, as by a double click, finds nothing to replace.
    View* container = from.superview();
    if (container && &from != to.get()) {
        const auto card = container->isInWindow() ? std::make_shared<FlipView>(*container, side) : nullptr;
        from.removeFromSuperview();
        container->addSubview(std::move(to));
        if (card) {
            container->addSubview(card);
            card->turn(seconds);
        }
    }
    Base::MainQueue().After(seconds, std::move(completion));
}

} // namespace UI
