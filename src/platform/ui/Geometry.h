#pragma once

#include <QRectF>

namespace UI {

/// Distances from the four edges of a rectangle, in points.
struct Insets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    static constexpr Insets all(double inset) { return {inset, inset, inset, inset}; }

    QRectF shrink(const QRectF& rect) const { return rect.adjusted(left, top, -right, -bottom); }

    bool operator==(const Insets&) const = default;
};

/// How a picture is placed in a rectangle of another size. `Center` and `Bottom` keep the picture's own size.
enum class ContentMode { Stretch, AspectFit, AspectFill, Center, Bottom };

/// Where content of `size` lies in `area`.
QRectF placeContent(QSizeF size, const QRectF& area, ContentMode mode);

inline QRectF centeredRect(QSizeF size, QPointF center)
{
    return {center - QPointF(size.width(), size.height()) / 2, size};
}

/// How the canvas is held. A window only ever gives `Portrait` and `LandscapeRight`.
enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

constexpr bool isLandscape(Orientation orientation)
{
    return orientation == Orientation::LandscapeRight || orientation == Orientation::LandscapeLeft;
}

} // namespace UI
