#include "img/engine/GraphFactory.h"

#include "img/engine/BoundsCalculator.h"

#include <algorithm>

namespace IMGEngine {
namespace {

/// An object with several parents has several rows, of which the last counts.
const ObjectBounds& FindRow(const std::vector<ObjectBounds>& table, long objectID)
{
    static const ObjectBounds wholeView{kNoID, {}, {}};
    const auto row = std::ranges::find(table.rbegin(), table.rend(), objectID, &ObjectBounds::objectID);
    return row != table.rend() ? *row : wholeView;
}

} // namespace

bool GraphFactory::CalculateBounds()
{
    if (!_needCalculateBounds || (!_forceCalculateBounds && GetCurrentRender()))
        return true;

    const ObjectPtr scene = GetCurrentScene();
    if (!scene)
        return false;

    _boundsTable = BoundsCalculator(*scene).Calculate();
    _needCalculateBounds = false;
    _forceCalculateBounds = false;
    return true;
}

long GraphFactory::GetBoundsCount() const
{
    return std::ssize(_boundsTable);
}

long GraphFactory::GetBoundsObjectID(long row) const
{
    return row >= 0 && row < GetBoundsCount() ? _boundsTable[row].objectID : kNoID;
}

Bounds GraphFactory::GetBounds(long objectID) const
{
    return FindRow(_boundsTable, objectID).bounds;
}

long GraphFactory::GetBoundsItemCount(long objectID) const
{
    return std::ssize(FindRow(_boundsTable, objectID).items);
}

Bounds GraphFactory::GetBoundsItem(long objectID, long item) const
{
    const std::vector<Bounds>& items = FindRow(_boundsTable, objectID).items;
    return item >= 0 && item < std::ssize(items) ? items[item] : Bounds();
}

bool GraphFactory::IsPointInBounds(float x, float y, const Bounds& bounds) const
{
    return bounds.Contains({x, y});
}

bool GraphFactory::DoBoundsIntersect(const Bounds& a, const Bounds& b) const
{
    return a.Intersects(b);
}

} // namespace IMGEngine
