#include "img/providers/GradientShapes.h"

#include "img/providers/GradientColorMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Each shape is a function from a column and a row to a position in the colour map. Stored titles depend on the
// truncations and on the signs, which differ from shape to shape.
namespace IMGObjectsStandard {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
constexpr double kFewestTurns = 0.01;

struct Frame {
    Frame(const PixelBuffer& image, const GRADIENT_STRUCT& gradient)
        : width(image.width)
        , height(image.height)
        , halfWidth(image.width / 2)
        , halfHeight(image.height / 2)
        , angle(gradient.angle / 180 * kPi)
        , offsetX(gradient.offsetX - 0.5)
        , offsetY(gradient.offsetY - 0.5)
        , shiftX(std::trunc(halfWidth * 2 * offsetX))
        , shiftY(std::trunc(halfHeight * 2 * offsetY))
    {
    }

    /// From the shifted centre to the furthest edges.
    double ReachX() const { return halfWidth + std::abs(shiftX); }
    double ReachY() const { return halfHeight + std::abs(shiftY); }

    double width, height;
    double halfWidth, halfHeight; ///< Whole pixels.
    double angle;                 ///< Radians.
    double offsetX, offsetY;      ///< From the middle of the picture, upwards.
    double shiftX, shiftY;        ///< The same in whole pixels.
};

double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

auto Linear(const Frame& frame)
{
    const double x = frame.halfWidth + std::trunc(frame.halfWidth * 4 * frame.offsetX);
    const double y = frame.halfHeight - std::trunc(frame.halfHeight * 4 * frame.offsetY);
    const double cosine = std::cos(frame.angle);
    const double sine = std::sin(frame.angle);
    const double extent = std::max(frame.width, frame.height);
    return [=](long column, long row) { return ((column - x) * cosine + (row - y) * sine) / extent + 0.5; };
}

auto Circle(const Frame& frame)
{
    const double x = frame.halfWidth + frame.shiftX;
    const double y = frame.halfHeight - frame.shiftY;
    const double radius = Length(frame.ReachX(), frame.ReachY());
    return [=](long column, long row) { return Length(column - x, row - y) / radius; };
}

auto Parabola(const Frame& frame)
{
    const double x = frame.halfWidth + frame.shiftX;
    const double y = frame.halfHeight - frame.shiftY;
    const double largest = frame.ReachX() * frame.ReachY();
    return [=](long column, long row) { return std::abs((x - column) * (y - row)) / largest; };
}

auto Clock(const Frame& frame)
{
    // Each offset is scaled by the other side.
    const double x = frame.width / 2 + std::trunc(frame.halfHeight * 2 * frame.offsetX);
    const double y = frame.height / 2 - 1 - std::trunc(frame.halfWidth * 2 * frame.offsetY);
    return [=](long column, long row) {
        const double position = (std::atan2(y - row, x - column) + kPi + frame.angle) / kTurn;
        return position > 1 ? position - 1 : position;
    };
}

/// `factor` is how far the spiral moves outwards in one radian.
double get_spiral(double x, double y, double factor, double rotation)
{
    double angle = std::atan2(y, x) + rotation;
    if (angle > kPi)
        angle -= kTurn;
    double phase = angle + kPi;
    if (phase > kTurn)
        phase -= kPi;

    const double radius = Length(x, y);
    const double turnsInside = std::max(std::ceil((radius / factor - phase) / kTurn), 0.0);
    return radius * (angle + turnsInside * kTurn) * factor;
}

auto Spiral(const Frame& frame, double turns)
{
    const double factorOfOneTurn = std::max(frame.halfWidth, frame.halfHeight) / kTurn;

    // The range of values is always that of four turns, in the middle and the corners.
    const auto sample = [&](double x, double y) { return get_spiral(x, y, factorOfOneTurn / 4, frame.angle); };
    const double left = -frame.halfWidth, right = left + frame.width;
    const double bottom = -frame.halfHeight, top = bottom + frame.height;
    const auto range =
        std::minmax({sample(0, 0), sample(left, bottom), sample(right, bottom), sample(left, top), sample(right, top)});

    const double factor = factorOfOneTurn / (turns > 0 ? turns : kFewestTurns);
    const double x = frame.halfWidth + frame.shiftX;
    const double y = frame.height - 1 - frame.halfHeight - frame.shiftY;
    return [=](long column, long row) {
        return (get_spiral(x - column, y - row, factor, frame.angle) - range.first) / (range.second - range.first);
    };
}

/// The corners are the first four rows of the map.
void FillFourCorners(const PixelBuffer& image, const GradientColorMap& map)
{
    using Map = GradientColorMap;
    image.Fill([&](long column, long row) {
        const double u = double(column) / image.width;
        const double v = double(row) / image.height;
        return Map::ToPixel(Map::Mix(Map::Mix(map[0], map[1], u), Map::Mix(map[2], map[3], u), v));
    });
}

} // namespace

void BuildGradient(const PixelBuffer& image, const GRADIENT_STRUCT& gradient, const GradientColorMap& map)
{
    const Frame frame(image, gradient);
    const auto fill = [&](auto positionAt) {
        image.Fill([&](long column, long row) { return map.GetLinearValue(positionAt(column, row)); });
    };

    switch (gradient.type) {
    case GradientShape::Linear:
        return fill(Linear(frame));
    case GradientShape::Circle:
        return fill(Circle(frame));
    case GradientShape::Clock:
        return fill(Clock(frame));
    case GradientShape::Spiral:
        return fill(Spiral(frame, gradient.turns));
    case GradientShape::Parabola:
        return fill(Parabola(frame));
    case GradientShape::FourCorner:
        return FillFourCorners(image, map);
    }
}

} // namespace IMGObjectsStandard
