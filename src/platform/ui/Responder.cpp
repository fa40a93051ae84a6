#include "platform/ui/Responder.h"

#include <QPointer>

namespace UI {

namespace {

QPointer<Responder>& current()
{
    static QPointer<Responder> responder;
    return responder;
}

} // namespace

void Responder::touchesBegan(const Touch& touch)
{
    if (Responder* next = nextResponder())
        next->touchesBegan(touch);
}

void Responder::touchesMoved(const Touch& touch)
{
    if (Responder* next = nextResponder())
        next->touchesMoved(touch);
}

void Responder::touchesEnded(const Touch& touch)
{
    if (Responder* next = nextResponder())
        next->touchesEnded(touch);
}

void Responder::touchesCancelled(const Touch& touch)
{
    if (Responder* next = nextResponder())
        next->touchesCancelled(touch);
}

Responder* Responder::firstResponder()
{
    return current();
}

bool Responder::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;

    if (Responder* previous = current())
        previous->resignFirstResponder();
    current() = this;
    didBecomeFirstResponder();
    return true;
}

void Responder::resignFirstResponder()
{
    if (!isFirstResponder())
        return;
    current() = nullptr;
    didResignFirstResponder();
}

} // namespace UI
