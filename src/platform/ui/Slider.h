#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TrackImages.h"

namespace UI {

/// Picks a number by a thumb that is dragged along a track. A press beside the thumb brings it there.
class Slider : public Control {
    Q_OBJECT

public:
    using Control::Control;

    double value() const { return _value; }
    void setValue(double value);

    /// From 0 to 1 at first.
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    void setRange(double minimum, double maximum);

    void setTrackImages(const Image& minimumSide, const Image& maximumSide);
    void setThumbImage(const Image& image);
    QRectF thumbRect() const;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    bool containsPoint(QPointF point) const override;
    bool yieldsTo(const Gesture&) const override { return false; }

signals:
    /// With every move by the user; not for `setValue`.
    void valueChanged(double value);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    void moveThumbTo(double centerX);

    double _value = 0;
    double _minimum = 0;
    double _maximum = 1;
    double _grabOffset = 0;
    TrackImages _track;
    Image _thumb;
};

} // namespace UI
