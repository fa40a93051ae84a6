#pragma once

#include "platform/ui/View.h"

/// A violet marker for a transition.
class TimelineTransitionView : public UI::View {
protected:
    void draw(QPainter& painter, const QRectF& dirty) override;
};
