#pragma once

#include "platform/ui/View.h"

/// Marks the precision trimmer's cut: an upright bar with arms towards the side or sides that are being trimmed.
class PrecisionTrimBracket : public UI::View {
public:
    bool isLeft() const { return _isLeft; }
    bool isRight() const { return _isRight; }
    void setIsLeft(bool left);
    void setIsRight(bool right);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    bool _isLeft = false;
    bool _isRight = false;
};
