#include "platform/ui/View.h"

#include "base/Assert.h"
#include "platform/ui/ReleasePool.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewItem.h"

#include <QGraphicsScene>

namespace UI {

void View::addSubview(std::shared_ptr<View> view)
{
    insertSubview(std::move(view), SIZE_MAX);
}

void View::insertSubview(std::shared_ptr<View> view, size_t index)
{
    if (!view)
        return;
    KIV_ASSERT(!isDescendantOf(*view));

    const bool entersWindow = isInWindow();
    if (view->isInWindow() == entersWindow)
        return link(std::move(view), index);

    view->announceWillMove(entersWindow);
    link(view, index);
    view->announceDidMove(entersWindow);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View& sibling)
{
    const bool leavesGapBelow = view && indexOf(*view) < indexOf(sibling);
    insertSubview(std::move(view), indexOf(sibling) + (leavesGapBelow ? 0 : 1));
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View& sibling)
{
    const bool leavesGapBelow = view && indexOf(*view) < indexOf(sibling);
    insertSubview(std::move(view), indexOf(sibling) - (leavesGapBelow ? 1 : 0));
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view)
{
    if (view && view->_superview == this && view != _subviews.back())
        addSubview(view);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view)
{
    if (view && view->_superview == this && view != _subviews.front())
        insertSubview(view, 0);
}

void View::addController(std::shared_ptr<ViewController> controller)
{
    const std::shared_ptr<View> view = controller->view();
    addSubview(view);

    // The page may have closed itself as it appeared.
    if (view->_superview != this)
        return releaseLater(std::move(controller));
    takeHeldController(*view);
    _heldControllers.push_back(std::move(controller));
}

void View::removeFromSuperview()
{
    if (!_superview)
        return;

    releaseLater(shared_from_this());
    const bool leavesWindow = isInWindow();
    if (leavesWindow)
        announceWillMove(false);
    if (!_superview)
        return;

    releaseLater(_superview->takeHeldController(*this));
    unlink();
    _item->setParentItem(nullptr);
    if (QGraphicsScene* scene = _item->scene())
        scene->removeItem(_item.get());
    if (leavesWindow)
        announceDidMove(false);
}

void View::removeAllSubviews()
{
    for (const auto& subview : subviews())
        subview->removeFromSuperview();
}

/// The number of subviews, for a view that is none of them.
size_t View::indexOf(const View& subview) const
{
    return std::ranges::find(_subviews, &subview, &std::shared_ptr<View>::get) - _subviews.begin();
}

void View::link(std::shared_ptr<View> view, size_t index)
{
    if (View* previous = view->_superview) {
        if (auto controller = previous->takeHeldController(*view))
            _heldControllers.push_back(std::move(controller));
        view->unlink();
    }

    view->_superview = this;
    if (view->_item->scene() && !_item->scene())
        view->_item->scene()->removeItem(view->_item.get());
    view->_item->setParentItem(_item.get());
    view->_item->place();

    index = std::min(index, _subviews.size());
    _subviews.insert(_subviews.begin() + static_cast<ptrdiff_t>(index), std::move(view));
    for (size_t i = index; i < _subviews.size(); ++i)
        _subviews[i]->_item->setZValue(i == 0 ? 1 : _subviews[i - 1]->_item->zValue() + 1);
    scheduleUpdate();
}

/// The caller keeps the view alive.
void View::unlink()
{
    std::erase_if(std::exchange(_superview, nullptr)->_subviews,
                  [this](const auto& view) { return view.get() == this; });
}

std::shared_ptr<ViewController> View::takeHeldController(const View& subview)
{
    const auto held = std::ranges::find(_heldControllers, subview._controller, &std::shared_ptr<ViewController>::get);
    if (held == _heldControllers.end())
        return nullptr;
    std::shared_ptr<ViewController> controller = std::move(*held);
    _heldControllers.erase(held);
    return controller;
}

void View::announceWillMove(bool entering)
{
    if (_controller)
        _controller->beginAppearanceChange(entering);
    for (const auto& subview : subviews())
        subview->announceWillMove(entering);
}

void View::announceDidMove(bool entered)
{
    // An earlier receiver may have moved this view again, and then it has been told already.
    if (isInWindow() != entered)
        return;

    didMoveToWindow();
    if (_controller)
        _controller->endAppearanceChange(entered);
    for (const auto& subview : subviews())
        subview->announceDidMove(entered);
}

bool View::isDescendantOf(const View& ancestor) const
{
    return this == &ancestor || (_superview && _superview->isDescendantOf(ancestor));
}

bool View::isInWindow() const
{
    return _superview ? _superview->isInWindow() : _isCanvas;
}

bool View::isShowing() const
{
    return !_hidden && _alpha >= kFaintestAlpha && (_superview ? _superview->isShowing() : _isCanvas);
}

View* View::findView(const std::function<bool(const View&)>& matches)
{
    if (matches(*this))
        return this;
    for (const auto& subview : _subviews) {
        if (View* found = subview->findView(matches))
            return found;
    }
    return nullptr;
}

} // namespace UI
