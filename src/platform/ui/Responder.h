#pragma once

#include "platform/ui/Touch.h"

#include <QObject>

namespace UI {

/// What views and controllers have in common: they take raw touches and can be the first responder.
class Responder : public QObject {
public:
    /// The first finger of a touch, unless a gesture takes it away: each began is followed by one ended or cancelled.
    /// What is not overridden goes on to `nextResponder()`.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);

    /// From a view to its controller, if it has one, and on to its superview.
    virtual Responder* nextResponder() const = 0;

    /// There is one first responder at most. A text field is being edited for as long as it is that one.
    static Responder* firstResponder();
    virtual bool canBecomeFirstResponder() const { return false; }
    bool isFirstResponder() const { return firstResponder() == this; }
    bool becomeFirstResponder();
    void resignFirstResponder();

protected:
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

} // namespace UI
