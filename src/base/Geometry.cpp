#include "base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Base {

AffineTransform AffineTransform::Rotation(double radians)
{
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
}

AffineTransform AffineTransform::Then(const AffineTransform& next) const
{
    const Point origin = next.Apply(Point{tx, ty});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

std::optional<AffineTransform> AffineTransform::Inverted() const
{
    const double determinant = a * d - b * c;
    if (!std::isnormal(determinant))
        return std::nullopt;
    return Translation(-tx, -ty).Then({d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0});
}

Rect AffineTransform::Apply(const Rect& rect) const
{
    const Point p = Apply(Point{rect.x, rect.y});
    const Point q = Apply(Point{rect.MaxX(), rect.y});
    const Point r = Apply(Point{rect.x, rect.MaxY()});
    const Point s = Apply(Point{rect.MaxX(), rect.MaxY()});
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [top, bottom] = std::minmax({p.y, q.y, r.y, s.y});
    return {left, top, right - left, bottom - top};
}

} // namespace Base
