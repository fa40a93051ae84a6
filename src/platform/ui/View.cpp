#include "platform/ui/View.h"

#include "base/Queue.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewItem.h"

#include <QTransform>

namespace UI {

View::View(const QRectF& frame)
    : _frame(frame)
    , _item(std::make_unique<ViewItem>(*this))
{
}

View::~View()
{
    // The graphics item would delete its children, which belong to views that may live on.
    for (const auto& subview : _subviews) {
        subview->_superview = nullptr;
        subview->_item->setParentItem(nullptr);
    }
}

QGraphicsObject& View::graphicsItem() const
{
    return *_item;
}

// Geometry

void View::setFrame(const QRectF& frame)
{
    const bool isFinite = std::isfinite(frame.x() + frame.y() + frame.width() + frame.height());
    if (frame == _frame || !isFinite)
        return;

    const QSizeF growth = frame.size() - _frame.size();
    _frame = frame;
    _item->followFrame();
    if (growth.isNull())
        return;

    resizeFlexibleSubviews(growth);
    setNeedsLayout();
    setNeedsDisplay();
}

void View::resizeFlexibleSubviews(QSizeF growth)
{
    for (const auto& subview : subviews()) {
        const Flexibility flexibility = subview->_flexibility;
        if (flexibility == Fixed)
            continue;
        subview->setFrame(subview->frame().adjusted(0, 0, flexibility & FlexibleWidth ? growth.width() : 0,
                                                    flexibility & FlexibleHeight ? growth.height() : 0));
    }
}

void View::setBoundsOrigin(QPointF origin)
{
    _boundsOrigin = origin;
    for (const auto& subview : _subviews)
        subview->_item->place();
    _item->update();
}

void View::setRotation(double radians)
{
    _rotation = radians;
    _item->place();
}

QRectF View::boundingFrame() const
{
    return transformToSuperview().mapRect(bounds());
}

QTransform View::transformToSuperview() const
{
    if (_rotation == 0)
        return QTransform::fromTranslate(_frame.x() - _boundsOrigin.x(), _frame.y() - _boundsOrigin.y());

    const QPointF middle = bounds().center();
    QTransform transform = QTransform::fromTranslate(center().x(), center().y());
    return transform.rotateRadians(_rotation).translate(-middle.x(), -middle.y());
}

QTransform View::transformTo(const View* other) const
{
    QTransform transform;
    for (const View* view = this; view; view = view->_superview) {
        if (view == other)
            return transform;
        transform *= view->transformToSuperview();
    }
    return other ? transform * other->transformTo(nullptr).inverted() : transform;
}

QPointF View::convertTo(QPointF point, const View* other) const
{
    return transformTo(other).map(point);
}

QPointF View::convertFrom(QPointF point, const View* other) const
{
    return transformTo(other).inverted().map(point);
}

QRectF View::convertTo(const QRectF& rect, const View* other) const
{
    return transformTo(other).mapRect(rect);
}

QRectF View::convertFrom(const QRectF& rect, const View* other) const
{
    return transformTo(other).inverted().mapRect(rect);
}

// Look

void View::setAlpha(double alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (std::exchange(_alpha, alpha) != alpha)
        _item->followAlpha();
}

void View::setHidden(bool hidden)
{
    _hidden = hidden;
    _item->setVisible(!hidden);
}

void View::setBackgroundColor(const QColor& color)
{
    _backgroundColor = color.isValid() ? color : Qt::transparent;
    _item->update();
}

void View::setBorder(const QColor& color, double width)
{
    _borderColor = color;
    _borderWidth = width;
    _item->enableOverlay();
    _item->update();
}

void View::setCornerRadius(double radius)
{
    _cornerRadius = radius;
    _item->update();
}

void View::setClipsToBounds(bool clips)
{
    _item->setFlag(QGraphicsItem::ItemClipsChildrenToShape, clips);
}

void View::enableOverlayDrawing()
{
    _item->enableOverlay();
}

// Updates

void View::setNeedsDisplay()
{
    _needsContent = true;
    scheduleUpdate();
    _item->update();
}

void View::setNeedsDisplay(const QRectF& rect)
{
    if (rect.isEmpty())
        return;
    _needsContent = true;
    scheduleUpdate();
    _item->update(rect.translated(-_boundsOrigin));
}

void View::setNeedsLayout()
{
    _needsLayout = true;
    scheduleUpdate();
}

/// One pass over the canvas serves all requests. Views outside the window wait until they enter it.
void View::scheduleUpdate()
{
    View* root = this;
    while (root->_superview)
        root = root->_superview;
    if (!root->_isCanvas || std::exchange(root->_updateScheduled, true))
        return;

    Base::MainQueue().Async([weakCanvas = root->weak_from_this()] {
        if (const auto canvas = weakCanvas.lock()) {
            canvas->_updateScheduled = false;
            canvas->layoutIfNeeded();
        }
    });
}

void View::layoutIfNeeded()
{
    runUpdate();
    for (const auto& subview : subviews())
        subview->layoutIfNeeded();
}

void View::runUpdate()
{
    if (std::exchange(_needsLayout, false))
        layoutSubviews();
    if (_needsContent) {
        updateContent();

        // Only now, or a view that sets its own properties in there would never come to rest.
        _needsContent = false;
    }
}

// Input

void View::attachGesture(std::shared_ptr<Gesture> gesture)
{
    gesture->_view = this;
    _gestures.push_back(std::move(gesture));
}

View* View::hitTest(QPointF point)
{
    if (_hidden || _alpha < kFaintestAlpha || !_interactive || !containsPoint(point))
        return nullptr;

    for (auto subview = _subviews.rbegin(); subview != _subviews.rend(); ++subview) {
        if (View* hit = (*subview)->hitTest((*subview)->convertFrom(point, this)))
            return hit;
    }
    return this;
}

Responder* View::nextResponder() const
{
    if (_controller)
        return _controller;
    return _superview;
}

} // namespace UI
