#include "nemo/core/NemoEngine.h"

#include "nemo/nodes/BoxBlurNode.h"
#include "nemo/nodes/CBrightnessContrastNode.h"
#include "nemo/nodes/CustomFilterNode.h"
#include "nemo/nodes/CustomGeometryNode.h"
#include "nemo/nodes/GeometryMixupNode.h"
#include "nemo/nodes/GeometryWipeNode.h"
#include "nemo/nodes/ImageFilterNode.h"
#include "nemo/nodes/InputNode.h"
#include "nemo/nodes/MirrorNode.h"
#include "nemo/nodes/MixupNode.h"
#include "nemo/nodes/MultiShapeNode.h"
#include "nemo/nodes/NullNode.h"
#include "nemo/nodes/PeelNode.h"
#include "nemo/nodes/PipNode.h"
#include "nemo/nodes/PlaneNode.h"
#include "nemo/nodes/RadialBlurNode.h"
#include "nemo/nodes/ReplicateNode.h"
#include "nemo/nodes/TargetNode.h"
#include "nemo/nodes/TextLayerNode.h"

using namespace NemoNodesStandard;

namespace Nemo {

// The type here is only what IEngine::GetNodeType reports. The render pass goes by the type a node gives itself.
const NemoNodeData g_NemoNodeList[] = {
    {ntInput, "InputNode", InputNodeCreator},
    {ntTarget, "TargetNode", TargetNodeCreator},
    {ntMixup, "GeometryMixupNode", GeometryMixupNodeCreator},
    {ntGeometry, "NullNode", NullNodeCreator},
    {ntMixup, "MixupNode", MixupNodeCreator},
    {ntFilter, "BoxBlurNode", BoxBlurNodeCreator},
    {ntFilter, "BrightnessContrastNode", BrightnessContrastNodeCreator},
    {ntFilter, "CustomFilterNode", CustomFilterNodeCreator},
    {ntFilter, "ImageFilterNode", ImageFilterNodeCreator},
    {ntFilter, "MirrorNode", MirrorNodeCreator},
    {ntFilter, "RadialBlurNode", RadialBlurNodeCreator},
    {ntGeometry, "CustomGeometryNode", CustomGeometryNodeCreator},
    {ntGeometry, "GeometryWipeNode", GeometryWipeNodeCreator},
    {ntGeometry, "MultiShapeNode", MultiShapeNodeCreator},
    {ntGeometry, "PeelNode", PeelNodeCreator},
    {ntGeometry, "PipNode", PipNodeCreator},
    {ntGeometry, "PlaneNode", PlaneNodeCreator},
    {ntGeometry, "ReplicateNode", ReplicateNodeCreator},
    {ntGeometry, "TextLayerNode", TextLayerNodeCreator},
    {ntListEnd, nullptr, nullptr},
};

} // namespace Nemo
