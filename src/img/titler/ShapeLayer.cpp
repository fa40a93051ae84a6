#include "img/titler/ShapeLayer.h"

#include "img/engine/GraphFactory.h"
#include "img/titler/Detail.h"
#include "img/titler/LayerUtilities.h"
#include "img/titler/Look.h"
#include "img/titler/ShapeTable.h"

#include <algorithm>
#include <cmath>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

/// A layer has one shape at a time, so one id serves for all.
constexpr ShapeID2 kShapeID{0xFF00, 0};

/// The larger scale of a shape in a scene that is drawn as an icon.
constexpr double kPiconScale = 1.75;

/// Spreads an image over the shape, whose texture coordinates run from 0.25 to 0.75.
constexpr SegmentObject::ImageRect kImageOverShape{-0.5, -0.5, 2, 2};

constexpr std::pair<std::string_view, ShapeTable (*)()> kShapeTables[] = {
    {ShapeLayer::stCircle, ShapeTable::Circle},      {ShapeLayer::stEllipse, ShapeTable::Circle},
    {ShapeLayer::stSquare, ShapeTable::Square},      {ShapeLayer::stRectangle, ShapeTable::Square},
    {ShapeLayer::stTriangle, ShapeTable::Triangle},  {ShapeLayer::stHPill, ShapeTable::HorizontalPill},
    {ShapeLayer::stVPill, ShapeTable::VerticalPill},
};

void CopyImageFill(const Object& detail, Object& material)
{
    material.Parms()["MainImage"].SetValue(detail.Parms()[Detail::FillImage].GetCalcValue());
    for (const char* name : {"ShapeImage", "VornShape", "FillX", "FillY", "FillWidth", "FillHeight", "ShapeX", "ShapeY",
                             "ShapeWidth", "ShapeHeight"})
        material.Parms()[name].SetValue(detail.Parms()[name].GetCalcValue());
}

} // namespace

void ShapeLayer::InitializeType(MyType& type)
{
    constexpr auto shapes = "enumstring,Circle=stCircle,Ellipse=stEllipse,Square=stSquare,Rectangle=stRectangle,"
                            "Triangle=stTriangle,Horizontal Pill=stHPill,Vertical Pill=stVPill";
    constexpr auto rebuilds = usageConstantNeedRebuild;
    constexpr auto transient = usageInternal | usageNoSerialize | usageNoStateSerialize;
    type.AddParameterTypes({
        {"LookID", LookID, kNoID, "objectid,Look,0", "Shape", rebuilds},
        {"ShapeType", ShapeType, stCircle, shapes, "Shape", rebuilds},
        {"ShapeWidth", ShapeWidth, 0.5, "slider,0,1,0.01", "Shape", rebuilds},
        {"ShapeHeight", ShapeHeight, 0.5, "slider,0,1,0.01", "Shape", rebuilds},
        {"DetailChanged", DetailChanged, false, "", "", rebuilds | transient},
        {"OrigAspect", OrigAspect, 0.0, "", "", usageInternal},
    });
}

ShapeLayer::ShapeLayer(long objectID, const ObjectTypePtr& type)
    : SegmentObject(objectID, type)
{
    Parms()[Divisions].SetValue("Layer,Details");
    AddDivision("Layer");
    AddDivision("Details");
}

// Life cycle

bool ShapeLayer::Initialize(bool create)
{
    if (create) {
        CreateMaterials();
        BuildSegments();
    }
    SetHasDependents(true);
    for (const long index : {CustomVertices, CustomVerticesPerSegment, IsVectorArt})
        Parms()[index].SetValue(true);
    return Object::Initialize(create);
}

bool ShapeLayer::DestroyDependents()
{
    _materials.DestroyAll();
    return Object::DestroyDependents();
}

bool ShapeLayer::Prepare()
{
    return _materials.Cover(GetDetails()) || Rebuild();
}

bool ShapeLayer::Rebuild()
{
    DestroyDependents();
    ClearShapeCache();
    CreateMaterials();
    BuildSegments();
    Parms()[DetailChanged].SetValue(false);
    return Object::Rebuild();
}

bool ShapeLayer::SerializeFixup(IFixupCallback* fixup)
{
    FixUpObjectIDs(*this, {LookID}, *fixup);
    return true;
}

bool ShapeLayer::PostSerializeRead()
{
    const GraphFactory& factory = *GetGraphFactory();
    const auto stored = [&](long index) { return Parms()[index].GetValue().AsDouble(); };
    if (const std::optional<double> aspect = GetDisplayAspect(factory); aspect && stored(OrigAspect) != 0) {
        ScaleBy(stored(OrigAspect) / *aspect, 1);
        Parms()[OrigAspect].SetValue(0.0);
    }

    const ObjectPtr scene = factory.GetCurrentScene();
    const bool isPicon = factory.GetCurrentRender() && scene && scene->Parms()["PiconScale"].GetValue().AsBool();
    if (const double larger = std::max(stored(ScaleX), stored(ScaleY)); isPicon && larger != 0)
        ScaleBy(kPiconScale / larger, kPiconScale / larger);

    // Unlike a document, a state snapshot brings along the materials that the layer once had.
    _materials.DestroyAll();
    CreateMaterials();
    BuildSegments();
    return true;
}

bool ShapeLayer::ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                                  double newPixelAspect, double aspectChange)
{
    const bool result = Object::ChangeResolution(oldWidth, oldHeight, oldPixelAspect, newWidth, newHeight,
                                                 newPixelAspect, aspectChange);
    if (std::abs(aspectChange - 1) < 1e-5)
        return result;

    if (const Value& shape = Parms()[ShapeType].GetValue(); shape == stCircle || shape == stSquare)
        ScaleBy(1 / aspectChange, 1);
    return true;
}

void ShapeLayer::ScaleBy(double x, double y)
{
    Parms()[ScaleX].SetValue(Parms()[ScaleX].GetValue().AsDouble() * x);
    Parms()[ScaleY].SetValue(Parms()[ScaleY].GetValue().AsDouble() * y);
}

// Materials and segments

LayerMaterials::Details ShapeLayer::GetDetails() const
{
    return Look::FindDetails(*GetGraphFactory(), Parms()[LookID].GetCalcValue().AsID());
}

void ShapeLayer::CreateMaterials()
{
    const LayerMaterials::Details details = GetDetails();
    _materials.Update(details);
    for (const ObjectPtr& detail : details) {
        if (Detail::HasImageFill(*detail))
            CopyImageFill(*detail, *_materials.Find(*detail));
    }
}

void ShapeLayer::BuildSegments()
{
    ClearAllSegments(false);
    _segmentShapes.Forget();
    FindOrGenerateShape(kShapeID, 1);

    const SegmentPtr root = CreateSegment(divLayer, true, {0, 0, 1, 1}, 0, {0, 0, 0, 0});
    AddRootSegment(root);
    if (!Look::Find(*GetGraphFactory(), Parms()[LookID].GetCalcValue().AsID()))
        root->AddChild(CreateShapeSegment(nullptr, *_materials.GetDefault()));
    for (const ObjectPtr& detail : GetDetails())
        root->AddChild(CreateShapeSegment(detail.get(), *_materials.Find(*detail)));
    SetHaveCalcValuesChanged(true);
}

SegmentPtr ShapeLayer::CreateShapeSegment(const Object* detail, const Object& material)
{
    const auto offset = [&](long index) { return detail ? detail->Parms()[index].GetCalcValue().AsDouble() : 0; };
    const Box box{offset(Detail::OffsetX), offset(Detail::OffsetY), 1, 1};
    const ImageRect rect = detail && Detail::HasImageFill(*detail) ? kImageOverShape : kWholeImage;

    const SegmentPtr segment = CreateSegment(divDetails, false, box, material.GetObjectID(), rect, rect);
    SegmentShapes::SetShapeID(*segment, kShapeID);
    if (detail)
        Detail::ColorSegment(*detail, segment->Parms());
    return segment;
}

// Vertices

/// An unknown type gives a shape without vertices.
void ShapeLayer::FindOrGenerateShape(ShapeID2 shapeID, double size)
{
    const auto [shape, isNew] = _shapeCache.try_emplace(shapeID);
    if (!isNew)
        return;

    for (const auto& [shapeType, makeTable] : kShapeTables) {
        if (Parms()[ShapeType].GetCalcValue() == shapeType)
            shape->second = makeTable().AllocateAndFillShapeData(float(size / 2));
    }
}

const ShapeData* ShapeLayer::FindShapeOfSegment(long segID)
{
    const auto shape = _shapeCache.find(_segmentShapes.GetShapeID(*this, segID));
    return shape != _shapeCache.end() ? &shape->second : nullptr;
}

bool ShapeLayer::GetCustomVertexCount(long segID, long& vertexCount, long& indexCount)
{
    const ShapeData* shape = FindShapeOfSegment(segID);
    if (shape) {
        vertexCount = shape->vertexCount;
        indexCount = shape->indexCount;
    }
    return shape != nullptr;
}

bool ShapeLayer::GetCustomVertexData(long segID, CustomVertexDataType kind, void* destination)
{
    const ShapeData* shape = FindShapeOfSegment(segID);
    if (shape)
        SegmentShapes::CopyVertexData(*shape, kind, destination);
    return shape != nullptr;
}

} // namespace IMGObjectsStandard
