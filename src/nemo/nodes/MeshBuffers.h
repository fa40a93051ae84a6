#pragma once

#include "nemo/core/PlaneMesh.h"
#include "nemo/device/Selection.h"

namespace NemoNodesStandard {

/// A generated mesh on the GPU.
class MeshBuffers {
public:
    MeshBuffers() = default;
    MeshBuffers(NemoRender::IRender& render, const Nemo::PlaneMesh& mesh);

    /// Also once the device that made the buffers has shut down.
    bool IsEmpty() const { return !_positions || _positions->GetState() == NemoRender::rsDestroyed; }
    /// With a shape, the coordinates are set 1 as well as set 0.
    void Select(NemoRender::Selection& selection, bool hasShape) const;

private:
    NemoRender::BufferPtr _positions;
    NemoRender::BufferPtr _normals;
    NemoRender::BufferPtr _texCoords;
    NemoRender::BufferPtr _indices;
};

} // namespace NemoNodesStandard
