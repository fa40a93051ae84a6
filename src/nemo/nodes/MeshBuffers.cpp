#include "nemo/nodes/MeshBuffers.h"

using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

template <class Element>
BufferPtr Upload(IRender& render, BufferKind kind, ElementFormat format, const std::vector<Element>& elements)
{
    return render.CreateResourceGPU(BufferSettings(kind, format, elements.size(), elements.data()));
}

} // namespace

MeshBuffers::MeshBuffers(IRender& render, const Nemo::PlaneMesh& mesh)
    : _positions(Upload(render, bkPositions, efFloat3, mesh.positions))
    , _normals(Upload(render, bkNormals, efFloat3, mesh.normals))
    , _texCoords(Upload(render, bkTexCoords, efFloat2, mesh.texCoords))
    , _indices(Upload(render, bkIndices, efUInt16, mesh.indices))
{
}

void MeshBuffers::Select(Selection& selection, bool hasShape) const
{
    for (const BufferPtr& buffer : {_positions, _normals, _texCoords, _indices})
        selection.Select(buffer);
    if (hasShape)
        selection.Select(_texCoords, 1);
}

} // namespace NemoNodesStandard
