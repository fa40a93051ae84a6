#include "img/bridge/SegmentObjectHandler.h"

#include "img/bridge/MeshBuilder.h"
#include "img/engine/GraphFactory.h"
#include "nemo/core/INode.h"

#include <utility>

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

/// What a detail's "Size" of 2 and its "Blur" of 1 come to, in pixels of a 480-line frame.
constexpr double kFullSpread = 32;
constexpr size_t kShapeInput = 1;

template <class Element>
Nemo::Value AsData(const std::vector<Element>& array)
{
    return Nemo::Value::FromData(std::as_bytes(std::span(array)));
}

int32_t ToPixels(double spread)
{
    return static_cast<int32_t>(Nemo::Value(spread * kFullSpread));
}

double FrameAspect(const Object& scene)
{
    return Calc(scene, "SceneWidth").AsDouble() * Calc(scene, "ScenePixelAspect").AsDouble()
           / Calc(scene, "SceneHeight").AsDouble();
}

} // namespace

SegmentObjectHandler::MeshNode::MeshNode(ObjectPtr materialObject, RenderNode& node)
    : material(std::move(materialObject), node)
{
}

SegmentObjectHandler::SegmentObjectHandler(ObjectPtr object, RenderNode& node, Ancestry ancestry)
    : TransformHandler(std::move(object), node, ancestry)
    , _scene(ancestry.scene)
    , _isVectorArt(Calc(*_object, "IsVectorArt").AsBool())
{
}

std::string_view SegmentObjectHandler::GetMeshClassName() const
{
    // Despite its name, it is the one that cuts curves out of triangles. Text comes as pictures of its glyphs.
    return _isVectorArt ? "TextLayerNode" : "CustomGeometryNode";
}

void SegmentObjectHandler::AddMesh(ObjectPtr material, RenderNode& node)
{
    node.Configure("Parent", _node.GetName());
    node.Configure("UseMultipliers", 0);
    node.Configure("UsageTB2", _isVectorArt ? "txuFloat2" : "txuNone");
    node.Configure("UsageTB3", "txuColor");
    _meshes.emplace_back(std::move(material), node);
}

void SegmentObjectHandler::Update()
{
    TransformHandler::Update();

    const bool segmentsChanged = Calc(*_object, "SegmentsChanged").AsBool() || _object->HaveCalcValuesChanged();
    if (!std::exchange(_hasBuiltMeshes, true) || segmentsChanged)
        RebuildMeshes();

    const Color objectColor = Color::Read(_object->Parms(), "ObjectColor");
    for (auto& [material, isEmpty] : _meshes) {
        RenderNode& node = material.GetNode();
        material.Update();
        SetGrowthAndBlur(material);
        SetTint(node, material.GetColor() * objectColor);
        SetPresence(node);
        // Without vertices a mesh node would cover the frame.
        if (isEmpty)
            node.SetVisible(false);
    }
}

void SegmentObjectHandler::RebuildMeshes()
{
    const std::map<long, Mesh> meshes = MeshBuilder::Build(static_cast<SegmentObject&>(*_object), FrameAspect(_scene));
    for (auto& [material, isEmpty] : _meshes) {
        const auto found = meshes.find(material.GetMaterial().GetObjectID());
        isEmpty = found == meshes.end();
        if (isEmpty)
            continue;

        const Mesh& mesh = found->second;
        RenderNode& node = material.GetNode();
        node.Set("CustomIB", AsData(mesh.indices));
        node.Set("CustomVB", AsData(mesh.positions));
        node.Set("CustomNB", AsData(mesh.normals));
        node.Set("CustomTB0", AsData(mesh.fillCoordinates));
        if (node.GetNode()->GetInput(kShapeInput))
            node.Set("CustomTB1", AsData(mesh.shapeCoordinates));
        if (_isVectorArt)
            node.Set("CustomTB2", AsData(mesh.curveCoordinates));
        node.Set("CustomTB3", AsData(mesh.colors));
    }
}

void SegmentObjectHandler::SetGrowthAndBlur(const MaterialHandler& material) const
{
    const long detailID = Calc(material.GetMaterial(), "DetailID").AsID();
    if (const ObjectPtr detail = _object->GetGraphFactory()->GetObjectByID(detailID)) {
        material.GetNode().Set("Size", ToPixels(Calc(*detail, "Size").AsDouble() - 1));
        material.GetNode().Set("Blur", ToPixels(Calc(*detail, "Blur").AsDouble()));
    }
}

} // namespace IMGRenderNemo
