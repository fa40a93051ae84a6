#pragma once

#include "platform/ui/View.h"

/// Darkens the top and the lower right of what lies below it, and lets touches through.
class ProjectManagerOverlayView : public UI::View {
public:
    explicit ProjectManagerOverlayView(const QRectF& frame = {});

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;
};
