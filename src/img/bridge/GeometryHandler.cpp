#include "img/bridge/GeometryHandler.h"

#include "img/bridge/Lights.h"
#include "nemo/core/INode.h"

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

constexpr Forwarded kSize[] = {{"Width"}, {"Height"}};

/// An IMGPlane places its images itself, in place of its material.
constexpr Forwarded kOwnImagePlacement[] = {
    {"FillPosX", "FillX"},   {"FillPosY", "FillY"},   {"FillWidth"},  {"FillHeight"},
    {"ShapePosX", "ShapeX"}, {"ShapePosY", "ShapeY"}, {"ShapeWidth"}, {"ShapeHeight"},
};

} // namespace

GeometryHandler::GeometryHandler(ObjectPtr geometry, RenderNode& node, Ancestry ancestry)
    : TransformHandler(std::move(geometry), node, std::move(ancestry))
{
    if (ObjectPtr material = _object->GetFirstChild(ctObjectToMaterial))
        _material.emplace(std::move(material), _node);

    // A plane that stands in for another class has no use for that class's parameters.
    if (_node.GetNode()->GetNodeClassName() == Calc(*_object, "NemoObject").AsString())
        _mappings = ParameterMapping::Parse(Calc(*_object, "NemoParameters").AsString());
    for (const ParameterMapping& mapping : _mappings)
        mapping.AssumeDefault(*_object, _node);
}

void GeometryHandler::Update()
{
    TransformHandler::Update();
    Forward(*_object, kSize, _node);
    SetLights(*_object, _node);

    if (_material)
        _material->Update();
    if (_object->IsKindOf("IMGPlane"))
        Forward(*_object, kOwnImagePlacement, _node);
    for (const ParameterMapping& mapping : _mappings)
        mapping.Apply(*_object, _node);

    // The object has put its own colour into the material already.
    Color color = _material ? _material->GetColor() : Color();
    if (_object->IsKindOf("PIP"))
        color.alpha *= Calc(*_object, "GlobalOpacity").AsFloat();
    SetTint(_node, color);
}

} // namespace IMGRenderNemo
