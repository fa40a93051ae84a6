#include "platform/ui/ViewController.h"

#include "base/Assert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/ReleasePool.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace UI {

namespace {

constexpr double kModalSlideSeconds = 0.3;

QRectF belowCanvas()
{
    return Screen::bounds().translated(0, Screen::bounds().height());
}

} // namespace

ViewController::~ViewController()
{
    setView(nullptr);
}

const std::shared_ptr<View>& ViewController::view()
{
    if (!_view) {
        loadView();
        KIV_ASSERT(_view);
        viewDidLoad();
    }
    return _view;
}

void ViewController::loadView()
{
    setView(std::make_shared<View>(Screen::bounds()));
}

void ViewController::setView(std::shared_ptr<View> view)
{
    if (auto previous = std::exchange(_view, nullptr)) {
        previous->_controller = nullptr;
        previous->removeFromSuperview();
        releaseLater(std::move(previous));
    }
    _view = std::move(view);
    _appearance = Appearance::Absent;
    if (_view)
        _view->_controller = this;
}

Responder* ViewController::nextResponder() const
{
    return _view ? _view->superview() : nullptr;
}

void ViewController::beginAppearanceChange(bool appearing)
{
    const bool isComingOrHere = _appearance == Appearance::Appearing || _appearance == Appearance::Present;
    if (appearing == isComingOrHere)
        return;

    _appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    releaseLater(weak_from_this().lock());
    if (appearing)
        viewWillAppear();
    else
        viewWillDisappear();
}

void ViewController::endAppearanceChange(bool appeared)
{
    // A view that joined its tree while that was on its way has had no notice yet.
    beginAppearanceChange(appeared);
    if (_appearance != (appeared ? Appearance::Appearing : Appearance::Disappearing))
        return;

    _appearance = appeared ? Appearance::Present : Appearance::Absent;
    if (appeared)
        viewDidAppear();
    else
        viewDidDisappear();
}

void ViewController::forwardRotationTo(ViewController& other)
{
    if (Window* window = Window::current())
        window->deliverRotation(other);
}

void ViewController::presentModal(std::shared_ptr<ViewController> controller)
{
    KIV_ASSERT(Window::current());
    View& canvas = Window::current()->canvas();
    const std::shared_ptr<View> page = controller->view();
    _presented = controller;
    controller->_isModal = true;

    page->setFrame(belowCanvas());
    page->setFlexibility(View::FlexibleSize);
    page->setInteractive(true);
    canvas.addController(std::move(controller));
    if (View* overlay = canvas.findView([](const View& view) { return qobject_cast<const Overlay*>(&view); }))
        canvas.insertSubviewBelow(page, *overlay);
    animate(kModalSlideSeconds, [&] { page->setFrame(Screen::bounds()); });
}

ViewController* ViewController::modalController() const
{
    const auto presented = _presented.lock();
    return presented && presented->_isModal ? presented.get() : nullptr;
}

void ViewController::dismissModal()
{
    if (const auto presented = std::exchange(_presented, {}).lock(); presented && presented->_isModal)
        return presented->dismissModal();
    if (!std::exchange(_isModal, false))
        return;

    _view->setInteractive(false);
    const auto remove = [this] {
        if (!_isModal)
            _view->removeFromSuperview();
    };
    animate(kModalSlideSeconds, [this] { _view->setFrame(belowCanvas()); }, {this, remove});
}

} // namespace UI
