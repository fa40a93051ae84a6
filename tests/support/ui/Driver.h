#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QImage>

#include <map>

namespace Support {

/// Works a window as a user does, with real mouse, wheel, key and touch events. The clock stands still meanwhile and
/// moves only by `advance`, `settle`, `waitUntil` and the few milliseconds that each step of a movement takes.
class Driver {
public:
    /// A point of the canvas, or the middle of a view.
    struct Spot {
        Spot(double x, double y);
        Spot(QPointF canvasPoint);
        Spot(const UI::View& view);

        /// `point` is in the view's bounds.
        Spot(const UI::View& view, QPointF point);

        QPointF position;
    };

    /// What `down`, `move`, `up` and the movements made of them use.
    enum class Pointer { Mouse, Finger };

    /// Shows the window, at one pixel to the point.
    explicit Driver(UI::Window& window, Pointer pointer = Pointer::Mouse);
    ~Driver();

    void use(Pointer pointer) { _pointer = pointer; }

    // Views

    /// The frontmost showing view with this `objectName` or, failing that, this text. Null when there is none.
    UI::View* find(const QString& nameOrText) const;

    /// The same for a view that must be there, and be a `V`: throws otherwise, which fails the test.
    template <class V = UI::View>
    V& view(const QString& nameOrText) const
    {
        return dynamic_cast<V&>(require(nameOrText));
    }

    /// All showing views of a class, back to front.
    template <class V>
    std::vector<V*> all() const
    {
        std::vector<V*> found;
        for (UI::View* candidate : showingViews()) {
            if (auto* match = dynamic_cast<V*>(candidate))
                found.push_back(match);
        }
        return found;
    }

    // Either pointer

    void down(Spot spot);

    /// In even steps, one a frame.
    void move(Spot spot, int steps = 8);
    void up();

    /// Waits until it can no longer become a double tap.
    void tap(Spot spot);

    /// A template, so that `tap({10, 20})` is not taken for a text.
    template <std::convertible_to<QString> Text>
    void tap(const Text& nameOrText)
    {
        tap(require(nameOrText));
    }

    void doubleTap(Spot spot);

    /// Rests before letting go, so that nothing is flung.
    void drag(Spot from, Spot to);

    /// Starts what a long press drags: a finger holds, the mouse only presses. Go on with `move` and `up`.
    void pickUp(Spot spot);

    /// Opens what a long press opens: a finger holds, the mouse clicks its right button.
    void longPress(Spot spot);

    /// By two fingers, or by the wheel with Ctrl or Shift. The angle is in radians, clockwise.
    void pinch(Spot center, double scale);
    void twist(Spot center, double angle);

    // Mouse, fingers and keys

    void click(Spot spot, Qt::MouseButton button);

    /// Positive steps turn the wheel away from the user.
    void wheel(Spot spot, double steps, Qt::KeyboardModifiers modifiers = {});

    /// One touch event. `fingers` are all that are down after it, by number: others are lifted, new ones come down.
    void touch(const std::map<int, QPointF>& fingers);

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void type(const QString& text);

    /// Mouse, wheel, touch and key events sent so far; a key or a typed character is two, its press and release.
    long inputEvents() const { return _inputEvents; }

    // Time

    void advance(double seconds);

    /// Long enough for the toolkit's fades, flips and slides to end.
    void settle() { advance(0.7); }

    /// Lets the clock run in real time until the condition holds; false after `seconds`.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, double seconds = 120);

    // Window

    /// Gives the window the other shape and waits for the rotation.
    void rotate();
    void setScale(double pixelsPerPoint);

    QImage screenshot();

    /// Writes `screenshots/<name>.png` in the build folder, and answers its path.
    QString saveScreenshot(const QString& name);

private:
    std::vector<UI::View*> showingViews() const;
    UI::View& require(const QString& nameOrText) const;
    QPointF inWindow(QPointF canvasPoint) const;
    void sendMouse(QEvent::Type type, Qt::MouseButton button);
    void moveTwoFingers(QPointF center, double scale, double angle);

    UI::Window& _window;
    Pointer _pointer;
    QPointF _position;
    bool _mouseIsDown = false;
    std::map<int, QPointF> _fingers;
    long _inputEvents = 0;
};

} // namespace Support
