#include "platform/ui/Geometry.h"

namespace UI {

QRectF placeContent(QSizeF size, const QRectF& area, ContentMode mode)
{
    switch (mode) {
    case ContentMode::Stretch:
        break;
    case ContentMode::AspectFit:
        return centeredRect(size.scaled(area.size(), Qt::KeepAspectRatio), area.center());
    case ContentMode::AspectFill:
        return centeredRect(size.scaled(area.size(), Qt::KeepAspectRatioByExpanding), area.center());
    case ContentMode::Center:
        return centeredRect(size, area.center());
    case ContentMode::Bottom:
        return centeredRect(size, {area.center().x(), area.bottom() - size.height() / 2});
    }
    return area;
}

} // namespace UI
