#pragma once

#include "platform/ui/View.h"

/// Outlines a storyboard tile by its four rounded corners.
class StoryboardSegmentProgressView : public UI::View {
protected:
    void draw(QPainter& painter, const QRectF& dirty) override;
};
