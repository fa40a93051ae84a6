#pragma once

#include "img/engine/SegmentObject.h"
#include "img/titler/LayerMaterials.h"
#include "img/titler/SegmentShapes.h"

namespace IMGObjectsStandard {

/// One filled shape in a title, drawn once for each detail of its look.
///
/// Below a null root it has a segment for each detail, and all of them share one set of custom vertices.
/// A change of its look, shape or size takes effect with the Rebuild that it asks for.
class ShapeLayer : public IMGEngine::SegmentObject {
public:
    static constexpr char ClassName[] = "ShapeLayer";
    using MyType = IMGEngine::TypeOf<ShapeLayer, SegmentObject>;
    static void InitializeType(MyType& type);

    /// OrigAspect is the display aspect for which a stored layer was made, or 0.
    static inline IMGEngine::ParameterIndex LookID, ShapeType, ShapeWidth, ShapeHeight, DetailChanged, OrigAspect;

    // Values of ShapeType. Unlike ellipses and rectangles, circles and squares never stretch with the frame.
    static constexpr char stCircle[] = "stCircle";
    static constexpr char stEllipse[] = "stEllipse";
    static constexpr char stSquare[] = "stSquare";
    static constexpr char stRectangle[] = "stRectangle";
    static constexpr char stTriangle[] = "stTriangle";
    static constexpr char stHPill[] = "stHPill";
    static constexpr char stVPill[] = "stVPill";

    enum Division : long { divLayer, divDetails };

    ShapeLayer(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                          double newPixelAspect, double aspectChange) override;
    bool DestroyDependents() override;
    bool Initialize(bool create) override;
    /// Rebuilds a layer that lacks a material, as after an undo.
    bool Prepare() override;
    bool Rebuild() override;
    bool SerializeFixup(IMGEngine::IFixupCallback* fixup) override;
    bool PostSerializeRead() override;
    /// Both answer false for the root segment.
    bool GetCustomVertexCount(long segID, long& vertexCount, long& indexCount) override;
    bool GetCustomVertexData(long segID, CustomVertexDataType kind, void* destination) override;

private:
    LayerMaterials::Details GetDetails() const;
    void ScaleBy(double x, double y);
    void CreateMaterials();
    void BuildSegments();
    IMGEngine::SegmentPtr CreateShapeSegment(const Object* detail, const Object& material);
    void ClearShapeCache() { _shapeCache.clear(); }
    void FindOrGenerateShape(IMGEngine::ShapeID2 shapeID, double size);
    const IMGEngine::ShapeData* FindShapeOfSegment(long segID);

    LayerMaterials _materials{*this};
    std::map<IMGEngine::ShapeID2, IMGEngine::ShapeData> _shapeCache;
    SegmentShapes _segmentShapes;
};

} // namespace IMGObjectsStandard
