#pragma once

#include "platform/ui/View.h"

/// A panel in one of three plain looks.
class UIStyleView : public UI::View {
public:
    enum ViewStyle { Flat = 0, Shaded = 1, DashedOutline = 3 };

    explicit UIStyleView(ViewStyle viewStyle);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    void drawDashedOutline(QPainter& painter) const;

    ViewStyle _viewStyle;
};
