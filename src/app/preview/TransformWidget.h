#pragma once

#include "img/engine/Bounds.h"
#include "platform/ui/View.h"

/// Outlines one object of the scene over the preview's picture. It takes no touches.
class TransformWidget : public UI::View {
public:
    enum Style { None, Editing, DropTarget, StartFrame, EndFrame };

    TransformWidget();

    Style style() const { return _style; }
    const IMGEngine::Bounds& objectBounds() const { return _bounds; }
    void outline(const IMGEngine::Bounds& bounds, Style style);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    QPointF pointAt(IMGEngine::Bounds::PointIndex index) const;

    Style _style = None;
    IMGEngine::Bounds _bounds;
};
