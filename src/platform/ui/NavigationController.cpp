#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ReleasePool.h"

namespace UI {

namespace {

constexpr double kSlideSeconds = 0.3;

} // namespace

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
{
    root->_navigationController = this;
    _stack.push_back(std::move(root));
}

NavigationController::~NavigationController()
{
    for (const auto& controller : _stack)
        controller->_navigationController = nullptr;
}

void NavigationController::loadView()
{
    ViewController::loadView();
    view()->setClipsToBounds(true);
    addTopView(view()->bounds());
}

void NavigationController::viewDidAppear()
{
    reportShownAfter(0, [] {});
}

void NavigationController::push(std::shared_ptr<ViewController> controller, bool animated)
{
    const std::shared_ptr<ViewController> leaving = _stack.back();
    controller->_navigationController = this;
    _stack.push_back(std::move(controller));
    replaceShown(leaving, animated ? Slide::Forward : Slide::None);
}

void NavigationController::pop(bool animated)
{
    popToDepth(_stack.size() - 1, animated);
}

void NavigationController::popToDepth(size_t depth, bool animated)
{
    if (depth < 1 || depth >= _stack.size())
        return;

    const std::shared_ptr<ViewController> leaving = _stack.back();
    while (_stack.size() > depth) {
        _stack.back()->_navigationController = nullptr;
        releaseLater(std::move(_stack.back()));
        _stack.pop_back();
    }
    replaceShown(leaving, animated ? Slide::Back : Slide::None);
}

void NavigationController::addTopView(const QRectF& frame)
{
    const std::shared_ptr<View> top = topController().view();
    top->setFrame(frame);
    top->setFlexibility(View::FlexibleSize);
    top->setInteractive(true);
    view()->addSubview(top);
}

void NavigationController::replaceShown(const std::shared_ptr<ViewController>& leaving, Slide slide)
{
    if (!isViewLoaded())
        return;

    removeLeaving();
    _leaving = leaving;
    const QRectF bounds = view()->bounds();
    if (slide == Slide::None || !view()->isInWindow()) {
        removeLeaving();
        addTopView(bounds);
        return reportShownAfter(0, [] {});
    }

    const double shift = slide == Slide::Forward ? bounds.width() : -bounds.width();
    leaving->view()->setInteractive(false);
    addTopView(bounds.translated(shift, 0));
    reportShownAfter(kSlideSeconds, [&] {
        leaving->view()->setFrame(bounds.translated(-shift, 0));
        topController().view()->setFrame(bounds);
    });
}

void NavigationController::removeLeaving()
{
    if (const auto leaving = std::exchange(_leaving, nullptr))
        leaving->view()->removeFromSuperview();
}

/// Of transitions that overlap, only the last reports.
void NavigationController::reportShownAfter(double seconds, const std::function<void()>& moves)
{
    const auto report = [this, transition = ++_transitionCount] {
        if (transition != _transitionCount)
            return;
        removeLeaving();
        emit didShow(&topController());
    };
    animate(seconds, moves, {this, report});
}

} // namespace UI
