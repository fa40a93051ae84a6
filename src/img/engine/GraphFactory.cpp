#include "img/engine/GraphFactory.h"

#include "base/Assert.h"

#include <utility>

namespace IMGEngine {
namespace {

bool EditsLayers(IMGModes mode)
{
    return mode == imEditLayers || mode == imEditFonts;
}

bool ShowsAll(IMGModes mode)
{
    return mode == imShowAll || mode == imShowAllAlternate;
}

bool ShowsNaturalPositions(IMGModes mode)
{
    return ShowsAll(mode) || mode == imNaturalPosition;
}

/// Objects may create and destroy objects when they are told, hence the copy of the list.
/// Answers whether any call answered true.
bool TellEach(const std::vector<ObjectPtr>& objects, const auto& tell)
{
    bool anyTrue = false;
    for (const ObjectPtr& object : objects) {
        if (!object->IsDestroyed())
            anyTrue |= tell(object);
    }
    return anyTrue;
}

double FrameAspect(long width, long height, double pixelAspect)
{
    return static_cast<double>(width) * pixelAspect / static_cast<double>(height);
}

/// Moves the pivot to the group's centre, and the position with it, so that the group stays in place.
void CenterPivot(ParameterList& group)
{
    const double centerX = group["GroupCenterX"].GetValue().AsDouble();
    const double centerY = group["GroupCenterY"].GetValue().AsDouble();
    group["PivotX"].SetValue(2 * centerX);
    group["PivotY"].SetValue(2 * centerY);
    group["PositionX"].SetValue(group["PositionX"].GetValue().AsDouble() + centerX);
    group["PositionY"].SetValue(group["PositionY"].GetValue().AsDouble() + centerY);
    group["GroupPivotProcessed"].SetValue(true);
}

} // namespace

GraphFactoryPtr GraphFactory::CreateGraphFactory()
{
    const GraphFactoryPtr factory(new GraphFactory);
    factory->_transactionManager.SetGraphFactory(factory);
    return factory;
}

GraphFactory::GraphFactory()
{
    KIV_ASSERT(_initialized);
}

GraphFactory::~GraphFactory() = default;

GraphFactoryPtr GraphFactory::GetThisPtr() const
{
    return std::const_pointer_cast<GraphFactory>(weak_from_this().lock());
}

void GraphFactory::SetIMGMode(IMGModes mode)
{
    if (mode == _mode)
        return;

    if (ShowsNaturalPositions(_mode))
        SetRenderNaturalPosition(false);
    _mode = mode;
    if (EditsLayers(mode))
        CenterGroupPivots();
    if (ShowsNaturalPositions(mode))
        SetRenderNaturalPosition(true);
}

void GraphFactory::CenterGroupPivots()
{
    const std::vector<ObjectPtr> groups = GetObjects("GroupLayer");
    if (!groups.empty())
        CalculateBounds();

    for (const ObjectPtr& group : groups) {
        if (!group->Parms()["GroupPivotProcessed"].GetValue().AsBool())
            CenterPivot(group->Parms());
    }
}

void GraphFactory::SetRenderNaturalPosition(bool naturalPosition)
{
    if (std::exchange(_renderNaturalPosition, naturalPosition) == naturalPosition)
        return;

    TellEach(GetObjects("Behavior"), [](const ObjectPtr& behavior) {
        return behavior->ObserverUpdate(etRenderNaturalPositionChanged, behavior, behavior, {});
    });
}

bool GraphFactory::SetDuration(double duration, TimeMode mode)
{
    const double oldDuration = _duration;
    if (duration == oldDuration)
        return false;

    const auto follow = [&](const ObjectPtr& object) { return object->ChangeDuration(oldDuration, duration, mode); };
    const bool anyDestroyed = oldDuration != 0 && duration != 0 && TellEach(GetObjects(), follow);

    _duration = duration;
    _currentTime = std::min(_currentTime, duration);
    _defaultObjectTime.SetEnd(duration);
    return anyDestroyed;
}

void GraphFactory::SetFPS(double fps)
{
    if (_fps != 0) {
        TellEach(GetObjects(), [frameDuration = 1 / _fps](const ObjectPtr& object) {
            object->SnapTime(frameDuration);
            return true;
        });
    }
    _fps = fps;
}

void GraphFactory::SetCurrentTime(double time)
{
    if (time >= 0 && time <= _duration)
        _currentTime = time;

    TellEach(GetObjects(), [this](const ObjectPtr& object) {
        object->Parms()[Object::Alive].SetValue(ShowsAll(_mode) || object->GetObjectTime().IsAlive(_currentTime));
        return true;
    });
}

bool GraphFactory::SetResolution(long width, long height, double pixelAspect)
{
    bool anyTrue = false;
    if (width != 0 && height != 0 && pixelAspect != 0) {
        const bool hadRaster = _width != 0 && _height != 0 && _pixelAspect != 0;
        const double aspectChange =
            hadRaster ? FrameAspect(width, height, pixelAspect) / FrameAspect(_width, _height, _pixelAspect) : 1;
        // Others read the new raster from the scene, also one that has got the id of a released render engine.
        std::vector<ObjectPtr> objects = GetObjects();
        std::stable_partition(objects.begin(), objects.end(),
                              [](const ObjectPtr& object) { return object->IsKindOf("Scene"); });
        anyTrue = TellEach(objects, [&](const ObjectPtr& object) {
            return object->ChangeResolution(_width, _height, _pixelAspect, width, height, pixelAspect, aspectChange);
        });
    }

    _width = width;
    _height = height;
    _pixelAspect = pixelAspect;
    return anyTrue;
}

void GraphFactory::SetNeedCalculateBounds()
{
    _needCalculateBounds = true;
    if (!EditsLayers(_mode))
        _forceCalculateBounds = true;
}

bool GraphFactory::UndoTransaction(const std::string& transaction)
{
    SetNeedCalculateBounds();
    return _transactionManager.UndoTransaction(transaction);
}

bool GraphFactory::RedoTransaction(const std::string& transaction)
{
    SetNeedCalculateBounds();
    return _transactionManager.RedoTransaction(transaction);
}

} // namespace IMGEngine
