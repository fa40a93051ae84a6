#include "nemo/nodes/PipNode.h"

#include <algorithm>
#include <cmath>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;
constexpr float kBorderToThickness = 0.25f;

/// Opposite crops that overlap meet halfway.
std::pair<float, float> ResolveCrops(const Value& first, const Value& second)
{
    const float excess = std::max(0.0f, float(first) + float(second) - 1) / 2;
    return {float(first) - excess, float(second) - excess};
}

} // namespace

std::shared_ptr<INode> PipNodeCreator()
{
    return std::make_shared<PipNode>();
}

PipNode::PipNode()
    : GeometryNode(ntGeometry, "PipNode")
{
    SetInputCount(2);
}

const ClassParmMap& PipNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void PipNode::AddMappings(ClassParmMap& map) const
{
    static constexpr std::pair<const char*, Value PipNode::*> parameters[] = {
        {"BorderSize", &PipNode::_borderSize},
        {"BorderWidth", &PipNode::_borderWidth},
        {"BorderHeight", &PipNode::_borderHeight},
        {"BorderRed", &PipNode::_borderRed},
        {"BorderGreen", &PipNode::_borderGreen},
        {"BorderBlue", &PipNode::_borderBlue},
        {"BorderCurve", &PipNode::_borderCurve},
        {"BorderSoftness", &PipNode::_borderSoftness},
        {"BorderOpacity", &PipNode::_borderOpacity},
        {"ShadowOffsetX", &PipNode::_shadowOffsetX},
        {"ShadowOffsetY", &PipNode::_shadowOffsetY},
        {"ShadowRed", &PipNode::_shadowRed},
        {"ShadowGreen", &PipNode::_shadowGreen},
        {"ShadowBlue", &PipNode::_shadowBlue},
        {"ShadowSoftness", &PipNode::_shadowSoftness},
        {"ShadowOpacity", &PipNode::_shadowOpacity},
        {"ShadowOffset", &PipNode::_shadowOffset},
        {"ShadowDirection", &PipNode::_shadowDirection},
        {"CropLeft", &PipNode::_cropLeft},
        {"CropRight", &PipNode::_cropRight},
        {"CropTop", &PipNode::_cropTop},
        {"CropBottom", &PipNode::_cropBottom},
        {"PipX", &PipNode::_pipX},
        {"PipY", &PipNode::_pipY},
        {"PipWidth", &PipNode::_pipWidth},
        {"PipHeight", &PipNode::_pipHeight},
    };

    GeometryNode::AddMappings(map);
    for (const auto& [name, member] : parameters)
        map.AddParameter(name, member);
}

bool PipNode::TakesEitherRowOrder(size_t input) const
{
    return input == 0;
}

bool PipNode::Render(const RenderContext& context)
{
    PrepareParameters(context);
    if (_parameters.HasFrame() || _parameters.HasShadow())
        RenderComplex(context);
    else
        RenderPlaneOnly(context);
    return true;
}

void PipNode::PrepareParameters(const RenderContext& context)
{
    const auto inverseAspect = float(1 / context.instance.GetFrameAspect());
    const bool evenBorder = double(_borderSize) > 0;

    PipParameters next = {
        .center = {2 * float(_pipX), 2 * float(_pipY)},
        .size = {float(_pipWidth), float(_pipHeight)},
        .border = {inverseAspect * kBorderToThickness * float(evenBorder ? _borderSize : _borderWidth),
                   kBorderToThickness * float(evenBorder ? _borderSize : _borderHeight)},
        .shadowOffset = GetShadowOffset(),
    };
    std::tie(next.cropLeft, next.cropRight) = ResolveCrops(_cropLeft, _cropRight);
    std::tie(next.cropTop, next.cropBottom) = ResolveCrops(_cropTop, _cropBottom);

    // The radius goes by the framed unit square, not by the picture's size.
    const float shorterSide = std::min(1 - next.cropLeft - next.cropRight + 2 * next.border[0],
                                       1 - next.cropBottom - next.cropTop + 2 * next.border[1]);
    const float radius = float(_borderCurve) * shorterSide / 2;
    next.corner = {inverseAspect * radius, radius};

    if (next != _parameters) {
        _parameters = next;
        _picture = _frame = _compositeQuad = {};
    }
}

Float2 PipNode::GetShadowOffset() const
{
    const auto distance = double(_shadowOffset);
    if (distance <= 0)
        return {float(_shadowOffsetX), float(_shadowOffsetY)};

    // The shadow keeps its direction on the screen while the picture turns.
    const double angle = (double(_shadowDirection) - double(_rotationZ)) * kRadiansPerDegree;
    return {float(std::cos(angle) * distance), float(std::sin(angle) * distance)};
}

void PipNode::RenderPlaneOnly(const RenderContext& context)
{
    if (_picture.IsEmpty()) {
        const RoundedRectangle picture = {
            .center = _parameters.center, .size = _parameters.size, .crop = _parameters.GetCrop()};
        _picture = MeshBuffers(context.render, picture.Generate());
    }

    SelectStates(context);
    SelectTarget(context);
    DrawPicture(context);
    DeSelectTarget(context);
    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "PipNode Result (Simple)", GetNodeName());
}

void PipNode::DrawPicture(const RenderContext& context)
{
    Selection selection(context.render);
    _picture.Select(selection, GetInputResource(1) != nullptr);
    SelectShaders(context);
    SelectInputs(context);
    context.render.DrawPrimitives();
    DeSelectInputs(context);
    DeSelectShaders(context);
}

} // namespace NemoNodesStandard
