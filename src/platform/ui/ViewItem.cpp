#include "platform/ui/ViewItem.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <limits>

namespace UI {

namespace {

QRectF interpolate(const QRectF& from, const QRectF& to, double progress)
{
    return {std::lerp(from.x(), to.x(), progress), std::lerp(from.y(), to.y(), progress),
            std::lerp(from.width(), to.width(), progress), std::lerp(from.height(), to.height(), progress)};
}

QRectF grown(const QRectF& rect, double margin)
{
    return Insets::all(-margin).shrink(rect);
}

} // namespace

class ViewItem::OverlayItem : public QGraphicsItem {
public:
    explicit OverlayItem(ViewItem& owner)
        : QGraphicsItem(&owner)
        , _owner(owner)
    {
        setZValue(std::numeric_limits<double>::max());
    }

    using QGraphicsItem::prepareGeometryChange;

    QRectF boundingRect() const override { return _owner.boundingRect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override { _owner.paintOverlay(*painter); }

private:
    ViewItem& _owner;
};

ViewItem::ViewItem(View& view)
    : _view(view)
{
    setFlag(ItemUsesExtendedStyleOption);
    showFrame(view.frame());
}

ViewItem::~ViewItem() = default;

void ViewItem::followFrame()
{
    _frameTween.stop();
    if (currentAnimationDuration() <= 0)
        return showFrame(_view.frame());

    _frameTween.start(currentAnimationDuration(), [this, from = _shownFrame](double progress) {
        showFrame(interpolate(from, _view.frame(), progress));
    });
}

void ViewItem::followAlpha()
{
    _alphaTween.stop();
    if (currentAnimationDuration() <= 0)
        return setOpacity(_view.alpha());

    _alphaTween.start(currentAnimationDuration(), [this, from = opacity()](double progress) {
        setOpacity(std::lerp(from, _view.alpha(), progress));
    });
}

void ViewItem::showFrame(const QRectF& frame)
{
    if (frame.size() != _shownFrame.size()) {
        prepareGeometryChange();
        if (_overlay)
            _overlay->prepareGeometryChange();
    }
    _shownFrame = frame;
    place();
}

void ViewItem::place()
{
    const View* superview = _view.superview();
    setPos(_shownFrame.topLeft() - (superview ? superview->bounds().topLeft() : QPointF()));
    if (_view.rotation() != 0 || rotation() != 0) {
        setTransformOriginPoint(boundingRect().center());
        setRotation(qRadiansToDegrees(_view.rotation()));
    }
}

void ViewItem::enableOverlay()
{
    if (!_overlay)
        _overlay = std::make_unique<OverlayItem>(*this);
}

QPainterPath ViewItem::shape() const
{
    QPainterPath path;
    path.addRoundedRect(boundingRect(), _view._cornerRadius, _view._cornerRadius);
    return path;
}

/// Gives the painter the coordinates of the view's bounds. While the size is animated, the drawing is stretched.
bool ViewItem::enterBounds(QPainter& painter) const
{
    const QRectF bounds = _view.bounds();
    if (bounds.isEmpty() || _shownFrame.isEmpty())
        return false;
    painter.scale(_shownFrame.width() / bounds.width(), _shownFrame.height() / bounds.height());
    painter.translate(-bounds.topLeft());
    return true;
}

void ViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    QRectF exposed = option->exposedRect;
    if (painter->hasClipping())
        exposed &= grown(painter->clipBoundingRect(), 1);
    if (exposed.isEmpty())
        return;

    const QTransform itemToDevice = painter->worldTransform();
    if (!enterBounds(*painter))
        return;
    const QRectF dirty = (itemToDevice * painter->worldTransform().inverted()).mapRect(exposed) & _view.bounds();

    paintBackground(*painter, dirty);
    if (_view._cornerRadius > 0 && flags().testFlag(ItemClipsChildrenToShape))
        painter->setClipPath(shape().translated(_view.bounds().topLeft()), Qt::IntersectClip);
    painter->setClipRect(grown(dirty, 2) & _view.bounds(), Qt::IntersectClip);
    _view.draw(*painter, dirty);
}

void ViewItem::paintBackground(QPainter& painter, const QRectF& dirty) const
{
    if (_view._backgroundColor.alpha() == 0)
        return;

    const double radius = _view._cornerRadius;
    const QRectF area = grown(dirty, 2 * radius + 2) & _view.bounds();
    painter.save();

    // Upright edges fall on whole pixels, so that neighbours meet without a seam.
    painter.setRenderHint(QPainter::Antialiasing, radius > 0 || painter.worldTransform().isRotating());
    painter.setPen(Qt::NoPen);
    painter.setBrush(_view._backgroundColor);
    painter.drawRoundedRect(area, radius, radius);
    painter.restore();
}

void ViewItem::paintOverlay(QPainter& painter) const
{
    if (!enterBounds(painter))
        return;
    _view.drawOverlay(painter);

    const double width = _view._borderWidth;
    if (width <= 0)
        return;
    const double radius = std::max(0.0, _view._cornerRadius - width / 2);
    painter.setPen(QPen(_view._borderColor, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(grown(_view.bounds(), -width / 2), radius, radius);
}

} // namespace UI
