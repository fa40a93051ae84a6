#include "img/bridge/TransformHandler.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

constexpr Forwarded kPlacement[] = {
    {"PositionX"}, {"PositionY"}, {"RotationX"}, {"RotationY"}, {"RotationZ"}, {"ScaleX"},
    {"ScaleY"},    {"ScaleZ"},    {"PivotX"},    {"PivotY"},    {"PivotZ"},
};

Color ButtonColor(const Object& scene, const Object& button)
{
    constexpr std::string_view colorSets = "ABCD";
    const long colorSet = std::clamp(Calc(button, "ButtonColor").AsLong(), 0L, std::ssize(colorSets) - 1);

    const Value& simulated = Calc(button, "DVDSimulate");
    const std::string state = simulated == "dsActive" ? "Active" : simulated == "dsSelect" ? "Selected" : "Normal";
    return Color::Read(scene.Parms(), "DVD" + state + colorSets[static_cast<size_t>(colorSet)]);
}

} // namespace

TransformHandler::TransformHandler(ObjectPtr transform, RenderNode& node, Ancestry ancestry)
    : ObjectHandler(std::move(transform))
    , _node(node)
    , _ancestry(std::move(ancestry))
{
    if (_ancestry.parent)
        _node.Configure("Parent", _ancestry.parent->_node.GetName());
}

void TransformHandler::Update()
{
    SetPresence(_node);
    Forward(*_object, kPlacement, _node);

    // The compositor's Z points at the camera, and only its roots move themselves to their distance.
    const double towardsCamera = _ancestry.parent ? _ancestry.parent->GetDistance() - GetDistance() : 0;
    _node.Set("PositionZ", towardsCamera - Calc(*_object, "PositionZ").AsDouble());
}

void TransformHandler::SetPresence(RenderNode& node) const
{
    node.Set("Distance", GetDistance());
    node.Set("UseDepth", int32_t{Calc(_ancestry.scene, "DepthTest").AsBool() && Calc(*_object, "DepthTest").AsBool()});
    node.SetVisible(IsShown(*_object));
}

void TransformHandler::SetTint(RenderNode& node, const Color& color) const
{
    const bool isHighlight = _ancestry.group && Calc(*_ancestry.group, "ButtonHighlight") == "dhAlpha";
    const Color tint = isHighlight ? ButtonColor(_ancestry.scene, *_ancestry.group) : color;
    node.Set("TintRed", tint.red);
    node.Set("TintGreen", tint.green);
    node.Set("TintBlue", tint.blue);
    node.Set("Opacity", tint.alpha);
}

} // namespace IMGRenderNemo
