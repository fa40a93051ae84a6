#include "img/engine/BoundsCalculator.h"

#include "img/engine/ObjectSize.h"
#include "img/engine/Placement.h"
#include "img/engine/SegmentObject.h"

#include <algorithm>
#include <cmath>

namespace IMGEngine {
namespace {

using Point = Bounds::Point;
using enum Bounds::PointIndex;

constexpr double kPi = 3.14159265358979;
constexpr double kFieldOfView = 40;
constexpr double kNearPlane = 1;
constexpr double kFarPlane = 200;
/// Around an object, as a fraction of the view's height.
constexpr float kMargin = 0.0075f;
/// How far the rotation handle stands above an object's top edge, and above a letter's centre.
constexpr double kHandleGap = 0.065;
constexpr double kLetterHandleOffset = 0.85;
/// A text layer's divisions are "Layer", "Lines", "Words", "Letters" and "Details".
constexpr long kLettersDivision = 3;

/// What gets projected, in the unit space of an object or a letter, where y grows upwards.
struct Outline {
    double centerX = 0;
    double centerY = 0;
    double width = 1;
    double height = 1;
    Placement::Vector pivot{};
    /// From the pivot upwards.
    double handleOffset = 0;
};

double Read(const ParameterList& parameters, std::string_view name)
{
    return parameters[name].GetCalcValue().AsDouble();
}

double ViewHeightAt(double distance)
{
    return 2 * std::tan(kFieldOfView * kPi / 360) * distance;
}

/// Fills the corners, the centre, the pivot and the handle.
Bounds Project(const Outline& outline, const Matrix& toView)
{
    const auto project = [&](double x, double y, double z = 0) {
        Point point{static_cast<float>(x), static_cast<float>(y)};
        auto depth = static_cast<float>(z);
        toView.ProjectVertex(point.x, point.y, depth);
        return point;
    };
    const auto corner = [&](double right, double up) {
        return project(outline.centerX + right * outline.width / 2, outline.centerY + up * outline.height / 2);
    };

    Bounds bounds;
    bounds.points[TopLeft] = corner(-1, 1);
    bounds.points[TopRight] = corner(1, 1);
    bounds.points[Center] = corner(0, 0);
    bounds.points[BottomLeft] = corner(-1, -1);
    bounds.points[BottomRight] = corner(1, -1);
    bounds.pivot = project(outline.pivot.x / 2, outline.pivot.y / 2, outline.pivot.z);
    bounds.handle = project(outline.pivot.x / 2, outline.pivot.y / 2 + outline.handleOffset, outline.pivot.z);
    return bounds;
}

void AddMargin(Bounds& bounds, const Placement& placement, double frameAspect)
{
    const auto angle = static_cast<float>(placement.rotation.z * 3.14159 / 180);
    const float sum = std::cos(angle) + std::sin(angle);
    const float difference = std::cos(angle) - std::sin(angle);
    const float marginX = (placement.scale.x < 0 ? -kMargin : kMargin) / static_cast<float>(frameAspect);
    const float marginY = placement.scale.y < 0 ? -kMargin : kMargin;

    const auto move = [&](Bounds::PointIndex corner, float x, float y) {
        bounds.points[corner].x += x * marginX;
        bounds.points[corner].y += y * marginY;
    };
    move(TopLeft, -sum, -difference);
    move(TopRight, difference, -sum);
    move(BottomLeft, -difference, sum);
    move(BottomRight, sum, difference);
}

/// Derives the middles of the edges and the angle from the corners.
void Complete(Bounds& bounds)
{
    auto& points = bounds.points;
    const auto between = [&](Bounds::PointIndex a, Bounds::PointIndex b) {
        return Point{(points[a].x + points[b].x) / 2, (points[a].y + points[b].y) / 2};
    };
    points[TopCenter] = between(TopLeft, TopRight);
    points[MiddleLeft] = between(TopLeft, BottomLeft);
    points[MiddleRight] = between(TopRight, BottomRight);
    points[BottomCenter] = between(BottomLeft, BottomRight);

    const double dx = points[BottomLeft].x - points[TopLeft].x;
    const double dy = points[BottomLeft].y - points[TopLeft].y;
    bounds.angle = std::isfinite(dx + dy) ? 90 - static_cast<int32_t>(std::atan2(dy, dx) * 180 / kPi) : 0;
}

bool FacesAway(const Placement& placement)
{
    Matrix rotation;
    placement.Rotate(rotation);
    return rotation[10] < 0;
}

/// Renames the points of an object that is seen from behind, so that "top left" is at the top left again.
void TurnToFront(Bounds& bounds)
{
    auto& points = bounds.points;
    if (points[TopLeft].x > points[TopRight].x) {
        std::swap(points[TopLeft], points[TopRight]);
        std::swap(points[MiddleLeft], points[MiddleRight]);
        std::swap(points[BottomLeft], points[BottomRight]);
    }
    if (points[TopLeft].y > points[BottomLeft].y)
        std::swap_ranges(&points[TopLeft], &points[MiddleLeft], &points[BottomLeft]);
}

Bounds ProjectObject(Outline outline, const Placement& placement, const Matrix& toView, double frameAspect)
{
    outline.pivot = placement.pivot;
    outline.handleOffset = outline.height / 2 + kHandleGap / placement.scale.y;

    Bounds bounds = Project(outline, toView);
    AddMargin(bounds, placement, frameAspect);
    Complete(bounds);
    if (FacesAway(placement))
        TurnToFront(bounds);
    return bounds;
}

} // namespace

/// The upright rectangle of the view that holds the members of a group.
class BoundsCalculator::Extents {
public:
    void UpdateMinMaxValues(const Bounds& bounds)
    {
        for (const Point& point : bounds.points) {
            if (!std::isfinite(point.x + point.y))
                continue;
            _min = {std::min(_min.x, point.x), std::min(_min.y, point.y)};
            _max = {std::max(_max.x, point.x), std::max(_max.y, point.y)};
        }
    }

    /// Without members, a point in the middle.
    Outline ToOutline() const
    {
        if (_min.x > _max.x)
            return {.width = 0, .height = 0};
        return {(_min.x + _max.x) / 2 - 0.5, 0.5 - (_min.y + _max.y) / 2, _max.x - _min.x, _max.y - _min.y};
    }

private:
    Point _min{INFINITY, INFINITY};
    Point _max{-INFINITY, -INFINITY};
};

BoundsCalculator::BoundsCalculator(const Object& scene)
    : _scene(scene)
    , _frameAspect(Read(scene.Parms(), "SceneWidth") * Read(scene.Parms(), "ScenePixelAspect")
                   / Read(scene.Parms(), "SceneHeight"))
{
    _projection.SetProjection(kFieldOfView, _frameAspect, kNearPlane, kFarPlane, 0, 0);
}

std::vector<ObjectBounds> BoundsCalculator::Calculate()
{
    const std::vector<ObjectPtr> roots = _scene.GetChildObjects(ctSceneToRoot);
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        CalculateBoundsInternal(**root, {}, nullptr);
    return std::move(_rows);
}

void BoundsCalculator::CalculateBoundsInternal(Object& object, const Frame& parent, Extents* measured)
{
    Frame frame{parent.matrix, Read(object.Parms(), "Distance")};
    frame.matrix.Translate(0, 0, parent.distance - frame.distance);

    const ObjectSize size(object);
    const bool isGroup = object.IsKindOf("GroupLayer");
    const Outline outline = isGroup && !measured
                                ? MeasureGroup(object, frame).ToOutline()
                                : Outline{size.contentX, size.contentY, size.contentWidth, size.contentHeight};

    const double viewHeight = ViewHeightAt(frame.distance);
    const double width = viewHeight * _frameAspect * size.width;
    const double height = viewHeight * size.height;
    const Placement placement(object.Parms());
    placement.Translate(frame.matrix, width, height);
    placement.Rotate(frame.matrix);
    placement.Scale(frame.matrix);
    placement.MovePivotToOrigin(frame.matrix, width, height);

    const std::vector<ObjectPtr> children = object.GetChildObjects(ctParentToChild);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        CalculateBoundsInternal(**child, frame, measured);

    if (!object.Parms()[Object::Visible].GetCalcValue().AsBool())
        return;

    Matrix unitToCamera = frame.matrix;
    unitToCamera.Scale(width, height, viewHeight);
    const Bounds bounds = ProjectObject(outline, placement, unitToCamera.Multiply(_projection), _frameAspect);
    if (!measured)
        _rows.push_back({object.GetObjectID(), bounds, CalculateLetterBounds(object, frame)});
    else if (!isGroup)
        measured->UpdateMinMaxValues(bounds);
}

std::vector<Bounds> BoundsCalculator::CalculateLetterBounds(const Object& object, const Frame& frame) const
{
    std::vector<Bounds> items;
    if (const auto* text = dynamic_cast<const SegmentObject*>(&object); text && text->IsKindOf("TextLayer")) {
        for (const SegmentPtr& root : text->GetRootSegments())
            CalculateSegmentBoundsInternal(items, *root, frame);
    }
    return items;
}

void BoundsCalculator::CalculateSegmentBoundsInternal(std::vector<Bounds>& items, const Segment& segment,
                                                      const Frame& parent) const
{
    const ParameterList& parameters = segment.Parms();
    const double height = ViewHeightAt(parent.distance);
    const double width = height * _frameAspect;

    // Unlike an object, a segment is turned before it is scaled.
    Frame frame = parent;
    const Placement placement(parameters);
    placement.Translate(frame.matrix, width, height);
    placement.Scale(frame.matrix);
    placement.Rotate(frame.matrix);
    placement.MovePivotToOrigin(frame.matrix, width, height);

    for (const SegmentPtr& child : segment.GetChildren())
        CalculateSegmentBoundsInternal(items, *child, frame);

    if (parameters[Segment::DivisionIndex].GetValue().AsLong() != kLettersDivision)
        return;

    const double segmentWidth = Read(parameters, "SegmentWidth");
    frame.matrix.Translate(width * Read(parameters, "SegmentX"), height * Read(parameters, "SegmentY"), 0);
    frame.matrix.Scale(width * segmentWidth, height * Read(parameters, "SegmentHeight"), height * segmentWidth);
    const Outline outline{.pivot = {placement.pivot.x, placement.pivot.y, 0}, .handleOffset = kLetterHandleOffset};
    Complete(items.emplace_back(Project(outline, frame.matrix.Multiply(_projection))));
}

BoundsCalculator::Extents BoundsCalculator::MeasureGroup(Object& group, const Frame& frame)
{
    Extents extents;
    for (const ObjectPtr& member : group.GetChildObjects(ctParentToChild))
        CalculateBoundsInternal(*member, frame, &extents);

    const Outline outline = extents.ToOutline();
    group.Parms()["GroupWidth"].SetValue(outline.width);
    group.Parms()["GroupHeight"].SetValue(outline.height);
    group.Parms()["GroupCenterX"].SetValue(outline.centerX);
    group.Parms()["GroupCenterY"].SetValue(outline.centerY);
    return extents;
}

} // namespace IMGEngine
