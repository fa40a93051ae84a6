#include "platform/ui/Window.h"

#include "base/Assert.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/ReleasePool.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewItem.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace UI {

namespace {

constexpr double kResizeSettleSeconds = 0.3;
constexpr int kTitleBarAllowance = 40;
constexpr QSize kSmallestWindow(240, 240);

Window* g_current = nullptr;

QSize screenSize()
{
    return QGuiApplication::primaryScreen()->availableSize();
}

Orientation orientationFor(QSize size, Window::Device device)
{
    const bool isTall = device == Window::Device::Phone || size.height() > size.width();
    return isTall ? Orientation::Portrait : Orientation::LandscapeRight;
}

/// Leaves room for a title bar, unless that alone would take the canvas below one pixel to the point.
QSize openingSize(QSizeF canvas)
{
    const QSizeF screen = screenSize();
    const QSizeF fitted = canvas.scaled(screen - QSizeF(0, kTitleBarAllowance), Qt::KeepAspectRatio);
    const bool fitsUnscaled = canvas.boundedTo(screen) == canvas;
    return (fitsUnscaled ? fitted.expandedTo(canvas) : fitted).toSize();
}

void collectControllers(const View& view, std::vector<QPointer<ViewController>>& controllers)
{
    if (view.controller())
        controllers.emplace_back(view.controller());
    for (const auto& subview : view.subviews())
        collectControllers(*subview, controllers);
}

} // namespace

Window::Window(Device device)
    : _device(device)
    , _orientation(orientationFor(screenSize(), device))
    , _canvas(std::make_shared<View>(QRectF(QPointF(), canvasSize(device, _orientation))))
    , _input(std::make_unique<InputRouter>(*_canvas))
{
    KIV_ASSERT(!g_current);
    g_current = this;

    _canvas->_isCanvas = true;
    _canvas->setBackgroundColor(Qt::black);
    _canvas->setClipsToBounds(true);
    _scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    _scene.addItem(_canvas->_item.get());
    setScene(&_scene);

    // A text field takes keys only in an active scene, and with no window manager nobody would activate it.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&_scene, &activation);

    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Theme::kSurround);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);

    setMinimumSize(kSmallestWindow);
    resize(openingSize(_canvas->frame().size()));
    fitCanvas();
}

Window::~Window()
{
    cancelInput();
    _input.reset();
    _canvas->removeAllSubviews();
    _root.reset();
    drainReleasePool();
    _scene.removeItem(_canvas->_item.get());
    g_current = nullptr;
}

Window* Window::current()
{
    return g_current;
}

QSizeF Window::canvasSize(Device device, Orientation orientation)
{
    if (device == Device::Phone)
        return {320, 480};
    return isLandscape(orientation) ? QSizeF(1024, 748) : QSizeF(768, 1004);
}

void Window::setRootController(std::shared_ptr<ViewController> controller)
{
    if (_root)
        _root->view()->removeFromSuperview();
    releaseLater(std::exchange(_root, std::move(controller)));
    if (!_root)
        return;

    _root->view()->setFrame(_canvas->bounds());
    _root->view()->setFlexibility(View::FlexibleSize);
    _canvas->insertSubview(_root->view(), 0);
}

// Input

void Window::cancelInput()
{
    _input->cancel();
}

bool Window::viewportEvent(QEvent* event)
{
    if (_input && _input->handle(*event, viewportTransform().inverted()))
        return true;
    return QGraphicsView::viewportEvent(event);
}

void Window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        // Straight to the scene: the scroll area would move the canvas with the keys that nobody takes.
        QCoreApplication::sendEvent(&_scene, event);
    } else if (_input->isTouching()) {
        cancelInput();
    } else if (!event->isAutoRepeat()) {
        cancelTopOverlay();
    }
}

void Window::cancelTopOverlay()
{
    const auto views = _canvas->subviews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (auto* overlay = qobject_cast<Overlay*>(view->get()); overlay && overlay->isPresented())
            return overlay->cancel();
    }
}

// Activity

/// A window manager may take the window off the screen without minimising it, as when it shows the desktop, and then
/// only the native window's exposure tells. Focus moving to another window changes none of this.
bool Window::isOnScreen() const
{
    const QWindow* native = windowHandle();
    return isVisible() && !isMinimized() && native && native->isExposed();
}

void Window::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    // There is a native window from the first show on. A second install only moves the filter to the front.
    windowHandle()->installEventFilter(this);
    setActive(isOnScreen());
}

void Window::hideEvent(QHideEvent* event)
{
    QGraphicsView::hideEvent(event);
    setActive(false);
}

void Window::changeEvent(QEvent* event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        setActive(isOnScreen());
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    // The native window knows whether it is exposed before the event reaches it.
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        setActive(isOnScreen());
    return QGraphicsView::eventFilter(watched, event);
}

void Window::setActive(bool active)
{
    if (std::exchange(_active, active) == active)
        return;
    if (active) {
        emit becameActive();
    } else {
        cancelInput();
        emit resignedActive();
    }
}

// Scale and rotation

void Window::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fitCanvas();
    _resizeSettling.StartOnce(kResizeSettleSeconds, [this] { rotateToMatchShape(); });
}

void Window::fitCanvas()
{
    const QRectF canvas = _canvas->frame();
    const double scale = std::min(width() / canvas.width(), height() / canvas.height());
    _scene.setSceneRect(canvas);
    setTransform(QTransform::fromScale(scale, scale));
}

void Window::rotateToMatchShape()
{
    const Orientation previous = _orientation;
    const Orientation next = orientationFor(size(), _device);
    const auto refuses = [next](const auto& page) {
        return page->controller() && !page->controller()->shouldAutorotateTo(next);
    };
    if (next == previous || std::ranges::any_of(_canvas->subviews(), refuses))
        return;

    cancelInput();
    sendRotation([next](ViewController& controller) { controller.willRotateTo(next); });
    _orientation = next;
    _canvas->setFrame({QPointF(), canvasSize(_device, next)});
    fitCanvas();
    sendRotation([next](ViewController& controller) { controller.willAnimateRotationTo(next); });
    sendRotation([previous](ViewController& controller) { controller.didRotateFrom(previous); });
}

void Window::sendRotation(std::function<void(ViewController&)> call)
{
    std::vector<QPointer<ViewController>> controllers;
    collectControllers(*_canvas, controllers);

    _rotationCall = std::move(call);
    for (ViewController* controller : controllers) {
        if (controller)
            deliverRotation(*controller);
    }
    _rotationCall = nullptr;
    _rotated.clear();
}

void Window::deliverRotation(ViewController& controller)
{
    if (_rotationCall && _rotated.insert(&controller).second)
        _rotationCall(controller);
}

} // namespace UI
