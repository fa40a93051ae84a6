#include "support/ui/Driver.h"

#include "base/Clock.h"
#include "base/Container.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/RotationGesture.h"
#include "platform/ui/TapGesture.h"
#include "platform/ui/Tween.h"
#include "support/Waiting.h"

#include <QDir>
#include <QTest>
#include <QtMath>

#include <stdexcept>

namespace Support {

namespace {

constexpr double kHoldSeconds = 0.6;
constexpr double kRestSeconds = 0.2;
constexpr double kPauseSeconds = UI::TapGesture::kLongestPause + 0.05;
constexpr int kTwoFingerSteps = 10;

QPointingDevice* touchScreen()
{
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

void collectShowing(UI::View& view, std::vector<UI::View*>& views)
{
    if (!view.isShowing())
        return;
    views.push_back(&view);
    for (const auto& subview : view.subviews())
        collectShowing(*subview, views);
}

} // namespace

Driver::Spot::Spot(double x, double y)
    : position(x, y)
{
}

Driver::Spot::Spot(QPointF canvasPoint)
    : position(canvasPoint)
{
}

Driver::Spot::Spot(const UI::View& view)
    : Spot(view, view.bounds().center())
{
}

Driver::Spot::Spot(const UI::View& view, QPointF point)
    : position(view.convertTo(point, nullptr))
{
}

Driver::Driver(UI::Window& window, Pointer pointer)
    : _window(window)
    , _pointer(pointer)
{
    Base::Clock::SetFrozen(true);
    setScale(1);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("The window did not open");
    RunMainQueue();
}

Driver::~Driver()
{
    // Qt remembers what is down from one test to the next.
    _window.cancelInput();
    if (_mouseIsDown)
        sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    if (!_fingers.empty())
        touch({});
    Base::Clock::SetFrozen(false);
}

// Views

std::vector<UI::View*> Driver::showingViews() const
{
    RunMainQueue();
    std::vector<UI::View*> views;
    collectShowing(_window.canvas(), views);
    return views;
}

UI::View* Driver::find(const QString& nameOrText) const
{
    std::vector<UI::View*> views = showingViews();
    std::ranges::reverse(views);
    auto found = std::ranges::find(views, nameOrText, &QObject::objectName);
    if (found == views.end())
        found = std::ranges::find(views, nameOrText, &UI::View::displayedText);
    return found == views.end() ? nullptr : *found;
}

UI::View& Driver::require(const QString& nameOrText) const
{
    if (UI::View* view = find(nameOrText))
        return *view;
    throw std::runtime_error("No view \"" + nameOrText.toStdString() + "\" is showing");
}

// Either pointer

void Driver::down(Spot spot)
{
    _position = spot.position;
    if (_pointer == Pointer::Finger)
        return touch({{0, _position}});
    _mouseIsDown = true;
    sendMouse(QEvent::MouseButtonPress, Qt::LeftButton);
}

void Driver::move(Spot spot, int steps)
{
    const QPointF from = _position;
    for (int step = 1; step <= steps; ++step) {
        advance(UI::kFrameInterval);
        _position = from + (spot.position - from) * step / steps;
        if (_pointer == Pointer::Finger)
            touch({{0, _position}});
        else
            sendMouse(QEvent::MouseMove, Qt::NoButton);
    }
}

void Driver::up()
{
    if (_pointer == Pointer::Finger)
        return touch({});
    _mouseIsDown = false;
    sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton);
}

void Driver::tap(Spot spot)
{
    down(spot);
    up();
    advance(kPauseSeconds);
}

void Driver::doubleTap(Spot spot)
{
    down(spot);
    up();
    advance(0.1);
    tap(spot);
}

void Driver::drag(Spot from, Spot to)
{
    down(from);
    move(to);
    advance(kRestSeconds);
    up();
}

void Driver::pickUp(Spot spot)
{
    down(spot);
    if (_pointer == Pointer::Finger)
        advance(kHoldSeconds);
}

void Driver::longPress(Spot spot)
{
    if (_pointer == Pointer::Mouse)
        return click(spot, Qt::RightButton);
    pickUp(spot);
    up();
}

void Driver::pinch(Spot center, double scale)
{
    if (_pointer == Pointer::Finger)
        return moveTwoFingers(center.position, scale, 0);
    wheel(center, std::log(scale) / std::log(UI::PinchGesture::kScalePerWheelStep), Qt::ControlModifier);
    advance(kPauseSeconds);
}

void Driver::twist(Spot center, double angle)
{
    if (_pointer == Pointer::Finger)
        return moveTwoFingers(center.position, 1, angle);
    wheel(center, qRadiansToDegrees(angle) / UI::RotationGesture::kDegreesPerWheelStep, Qt::ShiftModifier);
    advance(kPauseSeconds);
}

void Driver::moveTwoFingers(QPointF center, double scale, double angle)
{
    constexpr double kStartRadius = 50;
    for (int step = 0; step <= kTwoFingerSteps; ++step) {
        const double progress = double(step) / kTwoFingerSteps;
        const QPointF arm = QPointF(std::cos(angle * progress), std::sin(angle * progress)) * kStartRadius
                            * std::lerp(1.0, scale, progress);
        touch({{0, center - arm}, {1, center + arm}});
        advance(UI::kFrameInterval);
    }
    touch({});
}

// Mouse, fingers and keys

QPointF Driver::inWindow(QPointF canvasPoint) const
{
    return _window.viewportTransform().map(canvasPoint);
}

void Driver::sendMouse(QEvent::Type type, Qt::MouseButton button)
{
    Qt::MouseButtons held = _mouseIsDown ? Qt::LeftButton : Qt::NoButton;
    held.setFlag(button, type == QEvent::MouseButtonPress);
    const QPointF point = inWindow(_position);
    QMouseEvent event(type, point, _window.mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(_window.windowHandle(), &event);
    ++_inputEvents;
    RunMainQueue();
}

void Driver::click(Spot spot, Qt::MouseButton button)
{
    _position = spot.position;
    sendMouse(QEvent::MouseButtonPress, button);
    sendMouse(QEvent::MouseButtonRelease, button);
}

void Driver::wheel(Spot spot, double steps, Qt::KeyboardModifiers modifiers)
{
    const QPointF point = inWindow(spot.position);
    const QPoint angle(0, qRound(steps * int(QWheelEvent::DefaultDeltasPerStep)));
    QWheelEvent event(point, _window.mapToGlobal(point), {}, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(_window.viewport(), &event);
    ++_inputEvents;
    RunMainQueue();
}

void Driver::touch(const std::map<int, QPointF>& fingers)
{
    QTest::QTouchEventSequence event = QTest::touchEvent(_window.windowHandle(), touchScreen(), false);
    for (const auto& [id, point] : _fingers) {
        if (!fingers.contains(id))
            event.release(id, inWindow(point).toPoint());
    }
    for (const auto& [id, point] : fingers) {
        if (_fingers.contains(id))
            event.move(id, inWindow(point).toPoint());
        else
            event.press(id, inWindow(point).toPoint());
    }
    _fingers = fingers;
    event.commit();
    ++_inputEvents;
    RunMainQueue();
}

void Driver::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&_window, key, modifiers);
    _inputEvents += 2;
    RunMainQueue();
}

void Driver::type(const QString& text)
{
    for (const char32_t character : text.toStdU32String()) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, int(QChar::toUpper(character)), Qt::NoModifier, QString::fromUcs4(&character, 1));
            QApplication::sendEvent(&_window, &event);
            ++_inputEvents;
        }
        RunMainQueue();
    }
}

// Time

void Driver::advance(double seconds)
{
    // Painting every frame on the way would only cost time.
    _window.viewport()->setUpdatesEnabled(false);
    AdvanceClock(seconds);
    _window.viewport()->setUpdatesEnabled(true);
}

bool Driver::waitUntil(const std::function<bool()>& condition, double seconds)
{
    Base::Clock::SetFrozen(false);
    const bool holds = WaitUntil(condition, seconds);
    Base::Clock::SetFrozen(true);
    return holds;
}

// Window

void Driver::rotate()
{
    const auto other = isLandscape(_window.orientation()) ? UI::Orientation::Portrait : UI::Orientation::LandscapeRight;
    _window.resize((UI::Window::canvasSize(_window.device(), other) * _window.canvasScale()).toSize());
    settle();
}

void Driver::setScale(double pixelsPerPoint)
{
    _window.resize((_window.canvas().frame().size() * pixelsPerPoint).toSize());
    RunMainQueue();
}

QImage Driver::screenshot()
{
    RunMainQueue();
    return _window.grab().toImage();
}

QString Driver::saveScreenshot(const QString& name)
{
    const QDir folder(QString::fromStdString(Base::Container::InstalledBundle()) + "/../../screenshots");
    folder.mkpath(".");
    const QString path = QDir::cleanPath(folder.filePath(name + ".png"));
    if (!screenshot().save(path))
        throw std::runtime_error("Could not write " + path.toStdString());
    return path;
}

} // namespace Support
