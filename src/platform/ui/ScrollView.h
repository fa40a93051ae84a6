#pragma once

#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

namespace UI {

class PanGesture;
class PinchGesture;

/// A window onto content that is larger than it. Subviews are placed in the content; the bounds are the part that
/// shows. The user scrolls by dragging or by the wheel and stays within the content and its insets.
class ScrollView : public View {
    Q_OBJECT

public:
    explicit ScrollView(const QRectF& frame = {});

    QPointF contentOffset() const { return bounds().topLeft(); }

    /// Not held to the content. It stops a deceleration; when animated, the offset gets there step by step.
    void setContentOffset(QPointF offset, bool animated = false);

    /// Scrolls as little as is needed, within the content.
    void scrollRectToVisible(const QRectF& rect, bool animated = false);

    QSizeF contentSize() const { return _contentSize; }

    /// Content that shrinks takes the offset with it.
    void setContentSize(QSizeF size);

    /// Room to scroll beyond the content: with a left inset of 100 the offset goes down to -100.
    Insets contentInset() const { return _inset; }
    void setContentInset(const Insets& inset) { _inset = inset; }

    void setScrollEnabled(bool enabled) { _scrollEnabled = enabled; }
    void setShowsScrollIndicators(bool shows) { _showsIndicators = shows; }

    bool isDragging() const { return _dragging; }
    bool isDecelerating() const { return _decelerating; }

    /// Zooming multiplies the content's width and nothing else, and keeps what is in the middle of the view there. It
    /// is for the owner to lay the content out again in `didZoom`. Both limits are 1 at first: no zooming.
    double zoomScale() const { return _zoomScale; }
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return _minimumZoom; }
    double maximumZoomScale() const { return _maximumZoom; }

    /// Leaves the present scale as it is, even outside them.
    void setZoomLimits(double minimum, double maximum);
    bool isZooming() const { return _zooming; }

    View* hitTest(QPointF point) override;
    bool yieldsTo(const Gesture&) const override { return !_decelerating; }
    bool scrollByWheel(QPointF delta) override;
    void touchesBegan(const Touch& touch) override;

signals:
    /// For every change of the offset, whoever made it.
    void didScroll();

    /// A run of wheel steps counts as one drag.
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);

    /// Always follows `didEndDragging(true)`, also when the movement is cut short.
    void didEndDecelerating();

    /// An animated `setContentOffset` has arrived or was cut short.
    void didEndScrollingAnimation();

    /// For pinches and for `setZoomScale`.
    void willBeginZooming();
    void didZoom();
    void didEndZooming();

protected:
    void drawOverlay(QPainter& painter) override;

    /// The nearest offset that the user could scroll to.
    QPointF limited(QPointF offset) const;

    /// Ends a deceleration or an animated scroll where it is.
    void stopMoving();

private:
    QRectF offsetRange() const;
    bool canScrollAlong(QPointF movement) const;
    void moveTo(QPointF offset);
    void dragBy(QPointF movement);

    void handlePan(PanGesture& pan);
    void beginDragging();
    void endDragging(QPointF velocity);
    void decelerate(QPointF velocity);

    void handlePinch(PinchGesture& pinch);
    void beginZooming();
    void applyZoom(double scale);
    void endZooming();
    double limitedZoom(double scale) const;

    QSizeF _contentSize{0, 0};
    Insets _inset;
    bool _scrollEnabled = true;
    bool _showsIndicators = true;

    bool _dragging = false;
    bool _decelerating = false;
    QPointF _lastTranslation;
    Base::Timer _wheelPause;
    Base::Timer _deceleration;
    Tween _scrollAnimation;

    double _zoomScale = 1;
    double _minimumZoom = 1;
    double _maximumZoom = 1;
    double _zoomAtPinchStart = 1;
    bool _zooming = false;
    PinchGesture* _pinch = nullptr;
    Tween _zoomAnimation;
};

} // namespace UI
