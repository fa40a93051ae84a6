#pragma once

#include "img/bridge/Mesh.h"
#include "img/engine/Matrix.h"
#include "img/engine/SegmentObject.h"

#include <map>

namespace IMGRenderNemo {

/// Turns the segments of a text, a shape or a video wall, as they are in this frame, into one mesh for each material.
/// Positions are in camera units around the object's origin.
class MeshBuilder {
public:
    /// The meshes by the ids of their materials. A material with nothing to draw has none.
    static std::map<long, Mesh> Build(IMGEngine::SegmentObject& object, double frameAspect);

private:
    /// What a segment draws, in units of its own box.
    struct Outline {
        std::vector<uint16_t> indices;
        std::vector<Mesh::Vector3> points;
        std::vector<Mesh::Vector2> imageCoordinates;
        std::vector<Mesh::Vector2> curveCoordinates;
    };

    MeshBuilder(IMGEngine::SegmentObject& object, double frameAspect);

    void AddTree(const IMGEngine::Segment& segment, IMGEngine::Matrix transform, Color color);
    void ApplyPlacement(const IMGEngine::Segment& segment, IMGEngine::Matrix& transform) const;
    const Outline& GetOutline(const IMGEngine::Segment& segment);
    void AddOutline(const IMGEngine::Segment& segment, IMGEngine::Matrix transform, const Color& color);

    IMGEngine::SegmentObject& _object;
    /// The size of the frame at the object's distance.
    double _height;
    double _width;
    bool _hasCustomVertices;
    Outline _customOutline;
    std::map<long, Mesh> _meshes;
};

} // namespace IMGRenderNemo
