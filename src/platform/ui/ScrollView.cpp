#include "platform/ui/ScrollView.h"

#include "base/Clock.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/Theme.h"

#include <QPainter>

namespace UI {

namespace {

constexpr double kAnimationSeconds = 0.3;
constexpr double kWheelPause = 0.15;

/// A fling loses all but 1/e of its speed in this time. Speeds are in points a second.
constexpr double kDecaySeconds = 0.4;
constexpr double kSlowestFling = 100;
constexpr double kRestingSpeed = 20;

constexpr double kIndicatorWidth = 3;
constexpr double kIndicatorMargin = 2;
constexpr double kShortestIndicator = 24;

double speedOf(QPointF velocity)
{
    return std::hypot(velocity.x(), velocity.y());
}

/// The start and length of an indicator along a side of `length`, for an offset `position` into a range of `travel`.
std::pair<double, double> indicatorSpan(double length, double position, double travel)
{
    const double room = length - 2 * kIndicatorMargin;
    const double bar = std::max(kShortestIndicator, room * length / (length + travel));
    return {kIndicatorMargin + (room - bar) * std::clamp(position / travel, 0.0, 1.0), bar};
}

} // namespace

ScrollView::ScrollView(const QRectF& frame)
    : View(frame)
{
    setClipsToBounds(true);
    enableOverlayDrawing();

    auto& pan = addGesture<PanGesture>(this, &ScrollView::handlePan);
    pan.setDirectionFilter([this](QPointF travel) { return canScrollAlong(travel); });
    _pinch = &addGesture<PinchGesture>(this, &ScrollView::handlePinch);
    _pinch->recognizeTogetherWith(pan);
    _pinch->setEnabled(false);
}

// The offset

QRectF ScrollView::offsetRange() const
{
    return {-_inset.left, -_inset.top, std::max(0.0, _inset.left + _contentSize.width() + _inset.right - width()),
            std::max(0.0, _inset.top + _contentSize.height() + _inset.bottom - height())};
}

QPointF ScrollView::limited(QPointF offset) const
{
    const QRectF range = offsetRange();
    return {std::clamp(offset.x(), range.left(), range.right()), std::clamp(offset.y(), range.top(), range.bottom())};
}

void ScrollView::moveTo(QPointF offset)
{
    if (offset == contentOffset() || !std::isfinite(offset.x() + offset.y()))
        return;
    setBoundsOrigin(offset);
    emit didScroll();
}

void ScrollView::setContentOffset(QPointF offset, bool animated)
{
    if (!animated && offset == contentOffset() && !_scrollAnimation.isRunning())
        return;

    // A new destination takes over the animation, which then ends only once.
    if (animated)
        _scrollAnimation.stop();
    stopMoving();
    if (!animated)
        return moveTo(offset);

    const auto step = [this, from = contentOffset(), offset](double progress) {
        moveTo({std::lerp(from.x(), offset.x(), progress), std::lerp(from.y(), offset.y(), progress)});
    };
    _scrollAnimation.start(kAnimationSeconds, step, [this] { emit didEndScrollingAnimation(); });
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated)
{
    const QPointF offset(std::min(rect.left(), std::max(contentOffset().x(), rect.right() - width())),
                         std::min(rect.top(), std::max(contentOffset().y(), rect.bottom() - height())));
    setContentOffset(limited(offset), animated);
}

void ScrollView::setContentSize(QSizeF size)
{
    const QSizeF previous = std::exchange(_contentSize, size);
    if (size == previous)
        return;
    setNeedsDisplay();

    const QPointF last = offsetRange().bottomRight();
    QPointF offset = contentOffset();
    if (size.width() < previous.width())
        offset.setX(std::min(offset.x(), last.x()));
    if (size.height() < previous.height())
        offset.setY(std::min(offset.y(), last.y()));
    moveTo(offset);
}

void ScrollView::stopMoving()
{
    if (_scrollAnimation.isRunning()) {
        _scrollAnimation.stop();
        emit didEndScrollingAnimation();
    }
    if (std::exchange(_decelerating, false)) {
        _deceleration.Stop();
        setNeedsDisplay();
        emit didEndDecelerating();
    }
}

// Dragging

/// A touch on moving content only stops it.
View* ScrollView::hitTest(QPointF point)
{
    View* hit = View::hitTest(point);
    return hit && _decelerating ? this : hit;
}

void ScrollView::touchesBegan(const Touch& touch)
{
    if (_decelerating)
        stopMoving();
    View::touchesBegan(touch);
}

bool ScrollView::canScrollAlong(QPointF movement) const
{
    const QRectF range = offsetRange();
    return _scrollEnabled && (std::abs(movement.x()) > std::abs(movement.y()) ? range.width() : range.height()) > 0;
}

/// Only along the sides on which there is room to scroll.
void ScrollView::dragBy(QPointF movement)
{
    const QRectF range = offsetRange();
    const QPointF target = limited(contentOffset() - movement);
    moveTo(
        {range.width() > 0 ? target.x() : contentOffset().x(), range.height() > 0 ? target.y() : contentOffset().y()});
}

void ScrollView::handlePan(PanGesture& pan)
{
    if (pan.state() == Gesture::State::Began) {
        _lastTranslation = {};
        _wheelPause.Stop();
        beginDragging();
    } else if (pan.isOver()) {
        endDragging(pan.state() == Gesture::State::Ended ? pan.velocity() : QPointF());
    } else if (_dragging) {
        dragBy(pan.translation() - std::exchange(_lastTranslation, pan.translation()));
    }
}

bool ScrollView::scrollByWheel(QPointF delta)
{
    // Most wheels turn only one way, which then serves for content that runs the other.
    if (offsetRange().height() == 0)
        delta = {delta.x() + delta.y(), 0};
    if (!canScrollAlong(delta))
        return false;

    beginDragging();
    dragBy(delta);
    _wheelPause.StartOnce(kWheelPause, [this] { endDragging({}); });
    return true;
}

void ScrollView::beginDragging()
{
    stopMoving();
    if (!std::exchange(_dragging, true))
        emit willBeginDragging();
}

void ScrollView::endDragging(QPointF velocity)
{
    if (!std::exchange(_dragging, false))
        return;

    const QRectF range = offsetRange();
    velocity = {range.width() > 0 ? velocity.x() : 0, range.height() > 0 ? velocity.y() : 0};
    if (speedOf(velocity) >= kSlowestFling)
        decelerate(velocity);
    setNeedsDisplay();
    emit didEndDragging(_decelerating);
}

void ScrollView::decelerate(QPointF velocity)
{
    _decelerating = true;
    _deceleration.StartRepeating(kFrameInterval, [this, velocity, time = Base::Clock::Now()]() mutable {
        const double now = Base::Clock::Now();
        const double kept = std::exp((std::exchange(time, now) - now) / kDecaySeconds);
        const QPointF before = contentOffset();
        dragBy(velocity * kDecaySeconds * (1 - kept));
        velocity *= kept;
        if (_decelerating && (contentOffset() == before || speedOf(velocity) < kRestingSpeed))
            stopMoving();
    });
}

// Zooming

void ScrollView::setZoomLimits(double minimum, double maximum)
{
    _minimumZoom = minimum;
    _maximumZoom = maximum;
    _pinch->setEnabled(minimum < maximum);
}

double ScrollView::limitedZoom(double scale) const
{
    return std::isnan(scale) ? _zoomScale : std::min(std::max(scale, _minimumZoom), _maximumZoom);
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    scale = limitedZoom(scale);
    if (scale == _zoomScale && !_zoomAnimation.isRunning())
        return;

    beginZooming();
    if (!animated) {
        applyZoom(scale);
        return endZooming();
    }

    // Even steps of the exponent look like an even speed.
    const auto step = [this, from = _zoomScale, scale](double progress) {
        applyZoom(progress == 1 ? scale : from * std::pow(scale / from, progress));
    };
    _zoomAnimation.start(kAnimationSeconds, step, [this] { endZooming(); });
}

void ScrollView::handlePinch(PinchGesture& pinch)
{
    if (pinch.state() == Gesture::State::Began) {
        endDragging({});
        beginZooming();
        _zoomAtPinchStart = _zoomScale;
    } else if (pinch.isOver()) {
        endZooming();
    } else {
        beginZooming();
        applyZoom(limitedZoom(_zoomAtPinchStart * pinch.scale()));

        // What goes beyond a limit is forgotten, so that turning back takes effect at once.
        _zoomAtPinchStart = _zoomScale / pinch.scale();
    }
}

void ScrollView::beginZooming()
{
    stopMoving();
    _zoomAnimation.stop();
    if (!std::exchange(_zooming, true))
        emit willBeginZooming();
}

void ScrollView::applyZoom(double scale)
{
    if (scale == _zoomScale || scale <= 0)
        return;

    const double factor = scale / std::exchange(_zoomScale, scale);
    const double middle = bounds().center().x();
    _contentSize.rwidth() *= factor;
    moveTo({limited({middle * factor - width() / 2, 0}).x(), contentOffset().y()});
    emit didZoom();
}

void ScrollView::endZooming()
{
    if (std::exchange(_zooming, false))
        emit didEndZooming();
}

// Indicators

/// The upright one always shows, as nothing else tells a user with a mouse that there is more.
void ScrollView::drawOverlay(QPainter& painter)
{
    if (!_showsIndicators || !_scrollEnabled)
        return;

    const QRectF range = offsetRange();
    const QPointF position = contentOffset() - range.topLeft();
    const bool isMoving = _dragging || _decelerating;
    const double radius = kIndicatorWidth / 2;
    const double inset = kIndicatorWidth + kIndicatorMargin;
    painter.translate(contentOffset());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::gray(255, isMoving ? 120 : 45));

    if (range.height() > 0) {
        const auto [start, length] = indicatorSpan(height(), position.y(), range.height());
        painter.drawRoundedRect(QRectF(width() - inset, start, kIndicatorWidth, length), radius, radius);
    }
    if (range.width() > 0 && isMoving) {
        const auto [start, length] = indicatorSpan(width(), position.x(), range.width());
        painter.drawRoundedRect(QRectF(start, height() - inset, length, kIndicatorWidth), radius, radius);
    }
}

} // namespace UI
