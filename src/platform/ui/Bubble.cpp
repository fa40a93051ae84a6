#include "platform/ui/Bubble.h"

#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace UI {

namespace {

constexpr double kPadding = 5;
constexpr double kCornerRadius = 9;
constexpr double kArrowLength = 10;
constexpr double kArrowHalfWidth = 11;
constexpr double kCanvasMargin = 6;

/// Lies beside `target`, on the side that makes the arrow point in `direction`.
QRectF beside(const QRectF& target, QSizeF size, ArrowDirection direction)
{
    QRectF body = centeredRect(size, target.center());
    if (direction == ArrowDirection::Up)
        body.moveTop(target.bottom() + kArrowLength);
    else if (direction == ArrowDirection::Down)
        body.moveBottom(target.top() - kArrowLength);
    else if (direction == ArrowDirection::Left)
        body.moveLeft(target.right() + kArrowLength);
    else
        body.moveRight(target.left() - kArrowLength);
    return body;
}

bool isUpright(ArrowDirection direction)
{
    return direction == ArrowDirection::Up || direction == ArrowDirection::Down;
}

QRectF movedInto(const QRectF& area, QRectF rect)
{
    rect.moveLeft(std::round(std::max(area.left(), std::min(rect.left(), area.right() - rect.width()))));
    rect.moveTop(std::round(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height()))));
    return rect;
}

/// Its base lies a point inside the body, clear of the rounded corners.
QPolygonF arrowFor(const QRectF& body, QPointF target, ArrowDirection direction)
{
    const QRectF straight = Insets::all(kCornerRadius + kArrowHalfWidth).shrink(body);
    const double x = std::max(straight.left(), std::min(target.x(), straight.right()));
    const double y = std::max(straight.top(), std::min(target.y(), straight.bottom()));
    const double sign = direction == ArrowDirection::Up || direction == ArrowDirection::Left ? -1 : 1;

    const QPointF outward = isUpright(direction) ? QPointF(0, sign) : QPointF(sign, 0);
    const QPointF edge = isUpright(direction) ? QPointF(x, sign < 0 ? body.top() : body.bottom())
                                              : QPointF(sign < 0 ? body.left() : body.right(), y);
    const QPointF across = outward.transposed() * kArrowHalfWidth;
    return {edge - outward - across, edge + outward * kArrowLength, edge - outward + across};
}

} // namespace

Bubble::Bubble()
    : _panel(add<View>())
{
    _panel->setClipsToBounds(true);
}

void Bubble::setPanelSize(QSizeF size)
{
    _panelSize = size;
    setNeedsLayout();
}

void Bubble::showFrom(const QRectF& target, View& view, ArrowDirection direction)
{
    _targetView = &view;
    _target = target;
    _direction = direction;
    setNeedsLayout();
    show();
}

void Bubble::layoutSubviews()
{
    if (_targetView)
        _targetOnCanvas = _targetView->convertTo(_target, nullptr);

    const QRectF area = Insets::all(kCanvasMargin).shrink(bounds());
    const QSizeF size = (_panelSize + QSizeF(2 * kPadding, 2 * kPadding)).boundedTo(area.size());

    // With no room on any side, it covers the target and has no arrow.
    _body = movedInto(area, centeredRect(size, _targetOnCanvas.center()));
    _arrow.clear();
    using enum ArrowDirection;
    for (const ArrowDirection direction : {_direction, Up, Down, Left, Right}) {
        const QRectF wanted = beside(_targetOnCanvas, size, direction);
        const QRectF body = movedInto(area, wanted);
        const double pushedBack = isUpright(direction) ? body.y() - wanted.y() : body.x() - wanted.x();
        if (direction != Any && std::abs(pushedBack) <= 1) {
            _body = body;
            _arrow = arrowFor(body, _targetOnCanvas.center(), direction);
            break;
        }
    }
    _panel->setFrame(Insets::all(kPadding).shrink(_body));
    setNeedsDisplay();
}

void Bubble::draw(QPainter& painter, const QRectF& dirty)
{
    constexpr int kShadowLayers = 6;
    if (!dirty.intersects(Insets::all(-3 * kShadowLayers).shrink(_body)))
        return;

    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::gray(0, 16));
    for (int layer = 1; layer <= kShadowLayers; ++layer) {
        const double spread = 2 * layer;
        painter.drawRoundedRect(Insets::all(-spread).shrink(_body).translated(0, 3), kCornerRadius + spread,
                                kCornerRadius + spread);
    }

    QPainterPath body;
    body.addRoundedRect(Insets::all(0.5).shrink(_body), kCornerRadius, kCornerRadius);
    QPainterPath arrow;
    arrow.addPolygon(_arrow);
    painter.setPen(Theme::kOutline);
    painter.setBrush(Theme::kPanel);
    painter.drawPath(body.united(arrow));
}

void Bubble::touchesBegan(const Touch& touch)
{
    if (!_body.contains(touch.locationIn(this)))
        cancel();
}

} // namespace UI
