#include "nemo/nodes/PlaneNode.h"

#include "nemo/device/Selection.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;

} // namespace

std::shared_ptr<INode> PlaneNodeCreator()
{
    return std::make_shared<PlaneNode>();
}

PlaneNode::PlaneNode()
    : GeometryNode(ntGeometry, "PlaneNode")
{
    SetInputCount(2);
}

bool PlaneNode::TakesEitherRowOrder(size_t input) const
{
    return input == 0;
}

bool PlaneNode::Render(const RenderContext& context)
{
    Selection quad(context.render);
    for (const auto name : {nrFullScreenVB, nrFullScreenNB, nrFullScreenTB, nrFullScreenIB})
        quad.Select(context.GetBuffer(name));
    if (GetInputResource(1))
        quad.Select(context.GetBuffer(nrFullScreenTB), 1);

    SelectStates(context);
    SelectShaders(context);
    SelectInputs(context);
    SelectTarget(context);
    context.render.DrawPrimitives();
    DeSelectTarget(context);
    DeSelectInputs(context);
    DeSelectShaders(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "PlaneNode Result", GetNodeName());
    return true;
}

} // namespace NemoNodesStandard
