#pragma once

#include "img/bridge/MaterialHandler.h"
#include "img/bridge/TransformHandler.h"

#include <deque>

namespace IMGRenderNemo {

/// Draws a text, a shape or a video wall: its own node only places it, and carries one mesh node for each material.
class SegmentObjectHandler final : public TransformHandler {
public:
    SegmentObjectHandler(IMGEngine::ObjectPtr object, RenderNode& node, Ancestry ancestry);

    /// The class of the nodes to give to AddMesh.
    std::string_view GetMeshClassName() const;
    void AddMesh(IMGEngine::ObjectPtr material, RenderNode& node);

    void Update() override;

private:
    struct MeshNode {
        MeshNode(IMGEngine::ObjectPtr materialObject, RenderNode& node);

        MaterialHandler material;
        bool isEmpty = true;
    };

    void RebuildMeshes();
    void SetGrowthAndBlur(const MaterialHandler& material) const;

    const IMGEngine::Object& _scene;
    bool _isVectorArt;
    bool _hasBuiltMeshes = false;
    std::deque<MeshNode> _meshes;
};

} // namespace IMGRenderNemo
