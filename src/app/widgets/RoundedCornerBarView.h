#pragma once

#include "platform/ui/View.h"

class QPainterPath;

/// A bar with a gradient from top to bottom and a border, any of whose corners may be rounded.
class RoundedCornerBarView : public UI::View {
public:
    struct Style {
        QColor startColor;
        QColor endColor;
        QColor borderColor;
        double borderSize = 0;
        bool topLeft = false;
        bool topRight = false;
        bool bottomLeft = false;
        bool bottomRight = false;
        /// Drawn as a whole number of eight bits.
        double cornerRadius = 0;
    };

    RoundedCornerBarView(const QRectF& frame, const Style& style);

    void setStyle(const Style& style);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    QPainterPath outline() const;

    Style _style;
};
