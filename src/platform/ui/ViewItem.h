#pragma once

#include "platform/ui/Tween.h"

#include <QGraphicsObject>

namespace UI {

class View;

/// The picture of a view in the graphics scene. It follows the view's frame and alpha: at once, or over time when they
/// are set inside `animate`. It takes no input.
class ViewItem : public QGraphicsObject {
public:
    explicit ViewItem(View& view);
    ~ViewItem() override;

    void followFrame();
    void followAlpha();

    /// For a change of the rotation, or of the superview or its bounds' origin.
    void place();

    /// Adds the layer over the subviews, for the border and `View::drawOverlay`.
    void enableOverlay();

    QRectF boundingRect() const override { return {QPointF(), _shownFrame.size()}; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    class OverlayItem;

    void showFrame(const QRectF& frame);
    bool enterBounds(QPainter& painter) const;
    void paintBackground(QPainter& painter, const QRectF& dirty) const;
    void paintOverlay(QPainter& painter) const;

    View& _view;
    QRectF _shownFrame;
    Tween _frameTween;
    Tween _alphaTween;
    std::unique_ptr<OverlayItem> _overlay;
};

} // namespace UI
