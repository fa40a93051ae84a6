#include "nemo/nodes/ReplicateNode.h"

#include "nemo/nodes/MeshBuffers.h"
#include "nemo/nodes/RoundedRectangle.h"

#include <algorithm>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;
constexpr uint64_t kMaxCells = 100;

/// Row by row from the top left, as far as the limit allows.
PlaneMesh GenerateGrid(uint32_t columns, uint32_t rows)
{
    PlaneMesh mesh;
    const uint64_t cells = std::min(uint64_t(columns) * rows, kMaxCells);
    for (uint32_t cell = 0; cell < cells; ++cell) {
        const float width = 1 / float(columns);
        const float height = 1 / float(rows);
        const float left = float(cell % columns) * width - 0.5f;
        const float top = 0.5f - float(cell / columns) * height;
        AddRectangle(mesh, {left, top - height, left + width, top}, {0, 0, 1, 1});
    }
    return mesh;
}

} // namespace

std::shared_ptr<INode> ReplicateNodeCreator()
{
    return std::make_shared<ReplicateNode>();
}

ReplicateNode::ReplicateNode()
    : GeometryNode(ntGeometry, "ReplicateNode")
{
    SetInputCount(2);
}

const ClassParmMap& ReplicateNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void ReplicateNode::AddMappings(ClassParmMap& map) const
{
    GeometryNode::AddMappings(map);
    map.AddParameter("HorizontalCount", &ReplicateNode::_horizontalCount);
    map.AddParameter("VerticalCount", &ReplicateNode::_verticalCount);
    map.AddParameter("CropLeft", &ReplicateNode::_cropLeft);
    map.AddParameter("CropRight", &ReplicateNode::_cropRight);
    map.AddParameter("CropTop", &ReplicateNode::_cropTop);
    map.AddParameter("CropBottom", &ReplicateNode::_cropBottom);
}

bool ReplicateNode::Render(const RenderContext& context)
{
    const MeshBuffers grid(context.render,
                           GenerateGrid(uint32_t(int32_t(_horizontalCount)), uint32_t(int32_t(_verticalCount))));
    Selection selection(context.render);
    grid.Select(selection, GetInputResource(1) != nullptr);

    SelectTarget(context);
    SelectStates(context);
    SelectShaders(context);
    SelectInputs(context);
    context.render.DrawPrimitives();
    DeSelectInputs(context);
    DeSelectShaders(context);
    DeSelectTarget(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "ReplicateNode Result", GetNodeName());
    return true;
}

} // namespace NemoNodesStandard
