#pragma once

#include <optional>

namespace Base {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double MaxX() const { return x + width; }
    double MaxY() const { return y + height; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }
    bool Contains(Point point) const { return point.x >= x && point.x < MaxX() && point.y >= y && point.y < MaxY(); }

    bool operator==(const Rect&) const = default;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static AffineTransform Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static AffineTransform Rotation(double radians);

    /// This transform first, then `next`.
    AffineTransform Then(const AffineTransform& next) const;
    std::optional<AffineTransform> Inverted() const;

    Point Apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }

    /// The smallest upright rectangle around the transformed one.
    Rect Apply(const Rect& rect) const;

    bool operator==(const AffineTransform&) const = default;
};

} // namespace Base
