#pragma once

#include "platform/ui/Touch.h"

#include <QObject>
#include <QPointer>

#include <span>
#include <vector>

namespace UI {

class GestureArena;

/// Recognises one kind of movement among the touches that come down on a view or its subviews.
///
/// Of the gestures that see a touch one wins, the innermost first, and the others fail. Taps and swipes fire once, as
/// `Ended`. The others fire `Began` where the touch came down, `Changed` with every move and at the release point, and
/// then `Ended` or `Cancelled`, whatever has become of their view meanwhile.
class Gesture : public QObject {
    Q_OBJECT

public:
    enum class State { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

    State state() const { return _state; }
    bool isRunning() const { return _state == State::Began || _state == State::Changed; }

    /// Ended or cancelled.
    bool isOver() const { return _state == State::Ended || _state == State::Cancelled; }

    View* view() const;

    /// Of the finger, or midway between two. With no view, the answer is in the canvas.
    QPointF locationIn(const View* view) const;

    /// A disabled gesture sees no new touches.
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    /// This gesture waits until `other` has failed, as a single tap does for a double tap.
    void requireToFail(Gesture& other) { _prerequisites.emplace_back(&other); }

    /// Neither of the two makes the other fail.
    void recognizeTogetherWith(Gesture& other);

signals:
    void fired();

protected:
    using Touches = std::span<const Touch>;

    /// `touches` are all that are down, the earliest first; in `touchUp` the lifted one is still among them.
    virtual void touchDown(Touches touches) = 0;
    virtual void touchMoved(Touches touches) = 0;
    virtual void touchUp(Touches touches, const Touch& lifted) = 0;

    /// Called when it has failed or is over: forgets the touches and stops waiting.
    virtual void reset() {}

    /// Whether it would rather wait and see what becomes of `inner`, a gesture of a view further in.
    virtual bool defersTo(const Gesture& /*inner*/) const { return false; }

    void setLocation(QPointF canvasPoint) { _location = canvasPoint; }

    /// For a gesture that fires once: it does so as soon as nothing that it waits for is undecided.
    void recognize();

    /// False when it may not begin, or not yet.
    bool begin();
    void change();

    /// Reports one last change first.
    void end();
    void fail();

private:
    friend class GestureArena;
    friend class MouseGestures;
    friend class View;

    void fire(State state);

    State _state = State::Possible;
    bool _enabled = true;
    QPointF _location;
    QPointer<QObject> _view;
    GestureArena* _arena = nullptr;
    std::vector<QPointer<Gesture>> _prerequisites;
    std::vector<QPointer<Gesture>> _companions;
};

} // namespace UI
