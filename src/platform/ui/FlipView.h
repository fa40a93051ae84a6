#pragma once

#include "platform/ui/Animation.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

#include <QImage>

namespace UI {

/// Covers a view during a page flip with a turning card: what it showed before on the front, what it shows now on the
/// back.
class FlipView : public View {
public:
    /// Takes the picture for the front.
    FlipView(View& container, FlipFrom side);

    /// Removes itself at the end.
    void turn(double seconds);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    void setProgress(double progress);
    QPolygonF cardCorners() const;

    FlipFrom _side;
    QImage _face;
    double _progress = 0;
    Tween _tween;
};

} // namespace UI
