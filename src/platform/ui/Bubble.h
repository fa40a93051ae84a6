#pragma once

#include "platform/ui/Overlay.h"

#include <QPointer>
#include <QPolygonF>

namespace UI {

/// Where the arrow of a popover or menu points; `Up` puts the bubble below its target. A direction for which there
/// is no room counts as `Any`.
enum class ArrowDirection { Any, Up, Down, Left, Right };

/// An overlay with a panel whose arrow points at a rectangle. A touch outside the panel cancels it.
class Bubble : public Overlay {
    Q_OBJECT

public:
    void touchesBegan(const Touch& touch) override;

protected:
    Bubble();

    /// `target` is in the bounds of `view`.
    void showFrom(const QRectF& target, View& view, ArrowDirection direction);

    /// Where the content goes.
    View& panel() const { return *_panel; }
    void setPanelSize(QSizeF size);

    void layoutSubviews() override;
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    std::shared_ptr<View> _panel;
    QSizeF _panelSize;
    QPointer<View> _targetView;
    QRectF _target;
    QRectF _targetOnCanvas;
    ArrowDirection _direction = ArrowDirection::Any;
    QRectF _body;
    QPolygonF _arrow;
};

} // namespace UI
