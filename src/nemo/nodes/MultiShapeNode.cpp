#include "nemo/nodes/MultiShapeNode.h"

#include "base/Text.h"

#include <cmath>
#include <numbers>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int32_t kCutOutType = 1;
constexpr float kOuterRadius = 0.5f;

// Points are measured from the centre of the shape.
constexpr std::string_view kParameters = R"glsl(
uniform float radius;
uniform float corners;
uniform float angle;
uniform float centerX;
uniform float centerY;
uniform float innerRadius;
uniform float shapeR;
uniform float shapeG;
uniform float shapeB;
uniform float opacity;
uniform float blend;
uniform float scaleX;
uniform float scaleY;
uniform float smoothness;

const float kOutside = -1.0;

float area(vec2 a, vec2 b, vec2 c)
{
    return 0.5 * abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

vec2 vertex(float index, float reach)
{
    float direction = radians(angle + 360.0 * index / corners);
    return reach * vec2(scaleX * cos(direction), scaleY * sin(direction));
}

// How deep the point lies in the triangle of the centre and two vertices: 0 on the shape's edge, 1 at the centre.
float depthInTriangle(vec2 point, vec2 inner, vec2 outer)
{
    const vec2 center = vec2(0.0);
    float whole = area(center, inner, outer);
    float towardsEdge = area(point, inner, outer);
    float excess = towardsEdge + area(point, center, inner) + area(point, center, outer) - whole;
    return whole > 0.0 && excess < 0.0001 ? towardsEdge / whole : kOutside;
}

// `bound` cuts the shape off at a radius.
float depthInShape(vec2 point, float bound)
{
    if (corners <= 0.0 || scaleX == 0.0 || scaleY == 0.0)
        return kOutside;
    vec2 unscaled = point / vec2(scaleX, scaleY);
    if (length(unscaled) > bound)
        return kOutside;

    float direction = unscaled == vec2(0.0) ? 0.0 : degrees(atan(unscaled.y, unscaled.x));
    float segment = floor(mod(direction - angle, 360.0) * corners / 360.0);
    vec2 inner = vertex(segment + 0.5, innerRadius);
    float depth = depthInTriangle(point, inner, vertex(segment + 1.0, radius));
    return depth != kOutside ? depth : depthInTriangle(point, inner, vertex(segment, radius));
}

vec4 shade(vec4 picture, float depth)
{
    vec4 mixed = vec4(mix(vec3(shapeR, shapeG, shapeB), picture.rgb, blend), picture.a) * opacity;
    return depth < smoothness ? mixed * (depth / smoothness) : mixed;
}
)glsl";

constexpr std::string_view kMatteOperation = R"glsl(
    float depth = depthInShape(OutTexCoord0 - vec2(centerX, centerY), 0.5);
    vec4 picture = texture2D(sampler0, OutTexCoord0);
    color = depth == kOutside ? vec4(0.0, 0.0, 0.0, opacity) : shade(picture, depth);
)glsl";

constexpr std::string_view kCutOutOperation = R"glsl(
    vec2 point = OutTexCoord0 - vec2(centerX, centerY);
    float depth = depthInShape(point, 1.0);
    vec2 axis = vec2(cos(radians(angle)), sin(radians(angle)));
    vec4 picture = texture2D(sampler0, 0.5 + vec2(dot(point, axis), dot(point, vec2(-axis.y, axis.x))));
    color = depth == kOutside ? vec4(0.0) : shade(picture, depth);
)glsl";

/// From 0 up to `period`; 0 for what is not finite.
float ReduceAngle(float degrees, float period)
{
    const float remainder = std::fmod(degrees, period);
    if (!std::isfinite(remainder))
        return 0;
    return remainder < 0 ? remainder + period : remainder;
}

} // namespace

std::shared_ptr<INode> MultiShapeNodeCreator()
{
    return std::make_shared<MultiShapeNode>();
}

MultiShapeNode::MultiShapeNode()
    : FilterNode("MultiShapeNode")
{
}

const ClassParmMap& MultiShapeNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void MultiShapeNode::AddMappings(ClassParmMap& map) const
{
    FilterNode::AddMappings(map);
    map.AddParameter("SideCount", &MultiShapeNode::_sideCount);
    map.AddParameter("CenterX", &MultiShapeNode::_centerX);
    map.AddParameter("CenterY", &MultiShapeNode::_centerY);
    map.AddParameter("RotationAngle", &MultiShapeNode::_rotationAngle);
    map.AddParameter("InnerRadius", &MultiShapeNode::_innerRadius);
    map.AddParameter("ShapeR", &MultiShapeNode::_shapeR);
    map.AddParameter("ShapeG", &MultiShapeNode::_shapeG);
    map.AddParameter("ShapeB", &MultiShapeNode::_shapeB);
    map.AddParameter("Opacity", &MultiShapeNode::_opacity);
    map.AddParameter("Blend", &MultiShapeNode::_blend);
    map.AddParameter("ScaleX", &MultiShapeNode::_scaleX);
    map.AddParameter("ScaleY", &MultiShapeNode::_scaleY);
    map.AddParameter("Type", &MultiShapeNode::_type);
    map.AddParameter("Smoothness", &MultiShapeNode::_smoothness);
}

bool MultiShapeNode::Render(const RenderContext& context)
{
    const auto type = int32_t(_type);
    const ShaderPtr shader = GetFilterShader(context, Base::Format("nrMultiShapeNodeGPU%d", type), kParameters,
                                             type == kCutOutType ? kCutOutOperation : kMatteOperation);

    const auto sides = float(_sideCount);
    float angle = ReduceAngle(float(_rotationAngle), 360);
    float edgeDistance = 0;
    if (sides > 0) {
        edgeDistance = kOuterRadius * std::cos(std::numbers::pi_v<float> / sides);
        // The shape repeats with each side, but a picture that turns with it does not.
        if (type != kCutOutType)
            angle = ReduceAngle(angle, 360 / sides);
    }

    const std::pair<std::string_view, Value> uniforms[] = {
        {"radius", kOuterRadius}, {"centerX", _centerX},       {"centerY", _centerY},
        {"angle", angle},         {"corners", _sideCount},     {"innerRadius", float(_innerRadius) * edgeDistance},
        {"shapeR", _shapeR},      {"shapeG", _shapeG},         {"shapeB", _shapeB},
        {"opacity", _opacity},    {"blend", _blend},           {"scaleX", _scaleX},
        {"scaleY", _scaleY},      {"smoothness", _smoothness},
    };
    for (const auto& [name, value] : uniforms)
        shader->SetPixelParm(name, value);
    DrawResult(context, shader, "MultiShapeNode Result");
    return true;
}

} // namespace NemoNodesStandard
