#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Tween.h"

namespace UI {

/// On or off; a tap flips it.
class Switch : public Control {
    Q_OBJECT

public:
    static constexpr QSizeF kNaturalSize{50, 28};

    explicit Switch(QPointF origin = {});

    bool isOn() const { return _on; }
    void setOn(bool on);

signals:
    /// By the user; not for `setOn`.
    void toggled(bool on);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    void toggle();

    bool _on = false;
    double _knobPosition = 0;
    Tween _slide;
};

} // namespace UI
