#include "nemo/nodes/MirrorNode.h"

#include "nemo/core/ScopedValue.h"
#include "nemo/nodes/MeshBuffers.h"
#include "nemo/nodes/RoundedRectangle.h"

#include <algorithm>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;
constexpr int32_t kMaxCopies = 466;
constexpr double kSmallestSide = 0.001;
constexpr Edges kWholePicture = {0, 0, 1, 1};

void Turn(std::span<Float3> points, double degrees)
{
    Matrix turn;
    turn.RotateZ(degrees);
    for (Float3& point : points)
        point = {turn.m[0] * point[0] + turn.m[1] * point[1], turn.m[4] * point[0] + turn.m[5] * point[1], 0};
}

} // namespace

std::shared_ptr<INode> MirrorNodeCreator()
{
    return std::make_shared<MirrorNode>();
}

MirrorNode::MirrorNode()
    : GeometryNode(ntGeometry, "MirrorNode")
{
    SetInputCount(2);
}

const ClassParmMap& MirrorNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void MirrorNode::AddMappings(ClassParmMap& map) const
{
    GeometryNode::AddMappings(map);
    map.AddParameter("ImageCount", &MirrorNode::_imageCount);
    map.AddParameter("Scale", &MirrorNode::_scale);
    map.AddParameter("ShiftX", &MirrorNode::_shiftX);
    map.AddParameter("ShiftY", &MirrorNode::_shiftY);
    map.AddParameter("RotationAngle", &MirrorNode::_rotationAngle);
}

bool MirrorNode::Render(const RenderContext& context)
{
    PlaneMesh frame;
    AddRectangle(frame, {-0.5f, -0.5f, 0.5f, 0.5f}, kWholePicture);

    SelectTarget(context);
    SelectStates(context);
    SelectInputs(context);
    {
        const ScopedValue opaque(_opacity, 1.0);
        DrawMesh(context, frame);
    }
    DrawMesh(context, int32_t(_imageCount) == 0 ? frame : GenerateCopies());
    DeSelectInputs(context);
    DeSelectTarget(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "MirrorNode Result", GetNodeName());
    return true;
}

PlaneMesh MirrorNode::GenerateCopies() const
{
    const int32_t count = std::min(int32_t(_imageCount), kMaxCopies);
    PlaneMesh mesh;
    auto side = float(_scale);
    for (int32_t copy = 1; copy <= count && side > kSmallestSide; ++copy, side *= float(_scale)) {
        const float left = -0.5f + (1 - side) * float(_shiftX) / 100;
        const float bottom = -0.5f + (1 - side) * float(_shiftY) / 100;
        AddRectangle(mesh, {left, bottom, left + side, bottom + side}, kWholePicture);
        Turn(std::span(mesh.positions).last(4), copy * double(_rotationAngle));
    }
    return mesh;
}

void MirrorNode::DrawMesh(const RenderContext& context, const PlaneMesh& mesh)
{
    Selection selection(context.render);
    MeshBuffers(context.render, mesh).Select(selection, GetInputResource(1) != nullptr);
    SelectShaders(context);
    context.render.DrawPrimitives();
    DeSelectShaders(context);
}

} // namespace NemoNodesStandard
