#include "nemo/nodes/GeometryMixupNode.h"

using namespace Nemo;

namespace NemoNodesStandard {

std::shared_ptr<INode> GeometryMixupNodeCreator()
{
    return std::make_shared<GeometryMixupNode>();
}

GeometryMixupNode::GeometryMixupNode()
    : NemoNode(ntMixup, "GeometryMixupNode")
{
    SetInputCount(kUnlimitedInputs);
}

const ClassParmMap& GeometryMixupNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void GeometryMixupNode::AddMappings(ClassParmMap& map) const
{
    NemoNode::AddMappings(map);
    map.AddParameter("UseDepth", &GeometryMixupNode::_useDepth);
}

} // namespace NemoNodesStandard
