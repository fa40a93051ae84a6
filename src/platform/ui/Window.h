#pragma once

#include "base/Timer.h"
#include "platform/ui/Geometry.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <functional>
#include <memory>
#include <set>

namespace UI {

class InputRouter;
class View;
class ViewController;

/// The program's one window: a canvas of fixed size, scaled evenly to fit. Pages need only `Screen.h`.
class Window : public QGraphicsView {
    Q_OBJECT

public:
    enum class Device { Tablet, Phone };

    /// As large as fits the screen; `show()` opens it.
    explicit Window(Device device = Device::Tablet);
    ~Window() override;

    /// Null while there is none.
    static Window* current();

    static QSizeF canvasSize(Device device, Orientation orientation);

    Device device() const { return _device; }
    Orientation orientation() const { return _orientation; }

    /// Device-independent pixels to the point.
    double canvasScale() const { return transform().m11(); }

    /// The view that holds all others: the root controller's view, then modal pages, then overlays.
    View& canvas() const { return *_canvas; }

    ViewController* rootController() const { return _root.get(); }
    void setRootController(std::shared_ptr<ViewController> controller);

    /// Cancels the touches and gestures under way.
    void cancelInput();

signals:
    /// Shown or restored: on the screen again. Once for each time it leaves.
    void becameActive();

    /// Minimised, off the screen or closing. Not when another window takes the focus.
    void resignedActive();

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ViewController;

    void fitCanvas();
    bool isOnScreen() const;
    void setActive(bool active);
    void cancelTopOverlay();

    void rotateToMatchShape();
    void sendRotation(std::function<void(ViewController&)> call);
    void deliverRotation(ViewController& controller);

    Device _device;
    Orientation _orientation;
    bool _active = false;
    QGraphicsScene _scene;
    std::shared_ptr<View> _canvas;
    std::shared_ptr<ViewController> _root;
    std::unique_ptr<InputRouter> _input;

    Base::Timer _resizeSettling;
    std::function<void(ViewController&)> _rotationCall;
    std::set<const ViewController*> _rotated;
};

} // namespace UI
