#include "nemo/nodes/WipeShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace NemoNodesStandard {
namespace {

float Radians(float degrees)
{
    return float(degrees * std::numbers::pi / 180);
}

/// A direction on the displayed frame, in the plane's coordinates, where a unit of s is wider than one of t.
struct Heading {
    Heading(float degrees, float aspect)
    {
        const float angle = std::atan2(std::sin(Radians(degrees)), std::cos(Radians(degrees)) / aspect);
        rise = std::sin(angle);
        run = std::cos(angle);
        travel = 1 + (std::hypot(aspect, 1.0f) - 1) * std::abs(std::sin(2 * angle));
    }

    float rise;
    float run;
    float travel; ///< How far an edge has to go to cross the frame.
};

// Straight edges

constexpr std::string_view GeometryWipe0ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    vec2 point = st - 0.5;
    float row = (dot(vec2(riserep, runrep), point) / repeatdist + 0.5) * numrepeat;
    float side = mod(floor(abs(row)), 2.0) < 0.5 ? 1.0 : -1.0;
    return ramp(side * dot(vec2(-rise, run), point) + totaldist / 2.0 - vec2(wipe, smooth));
}
)glsl";

WipeUniforms Bands(const WipeSettings& wipe)
{
    const Heading along(float(wipe.direction) + 90, wipe.outputAspect);
    const Heading across(float(wipe.direction) + 180, wipe.outputAspect);
    const float bands = wipe.repeat > 0 ? wipe.repeat : 1;
    const float border = across.travel / bands * wipe.border / 2;
    const float soft = across.travel / bands * wipe.softness;
    const float edge = along.travel * (1 - wipe.progress) - (border + soft) * wipe.progress;
    return {{"rise", along.rise},
            {"run", along.run},
            {"wipe", edge},
            {"smooth", edge + border + soft / 2},
            {"numrepeat", bands},
            {"riserep", across.rise},
            {"runrep", across.run},
            {"repeatdist", across.travel},
            {"borderwidth", border},
            {"smoothwidth", soft},
            {"totaldist", along.travel}};
}

constexpr std::string_view GeometryWipeShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    float d = dot(vec2(-rise, run), st - 0.5);
    vec2 edges = vec2(wipe, smooth);
    return min(ramp(-d - edges) + ramp(d - edges), 1.0);
}
)glsl";

WipeUniforms Doors(const WipeSettings& wipe)
{
    const Heading along(float(wipe.direction) + 90, wipe.outputAspect);
    const float travel = along.travel / 2;
    const float border = travel * wipe.border;
    const float soft = travel * wipe.softness;
    const float edge = travel * (1 - wipe.progress) - (border + soft) * wipe.progress;
    return {{"rise", along.rise},    {"run", along.run},   {"wipe", edge}, {"smooth", edge + border + soft / 2},
            {"borderwidth", border}, {"smoothwidth", soft}};
}

constexpr std::string_view GeometryWipe6ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    return ramp(dot(vec2(rise, run), st - 0.5) + totaldist / 2.0 - vec2(wipe, smooth));
}
)glsl";

WipeUniforms Edge(const WipeSettings& wipe)
{
    const Heading along(float(wipe.direction) - 90, wipe.outputAspect);
    const float border = along.travel * wipe.border;
    const float soft = along.travel * wipe.softness;
    const float edge = along.travel * (1 - wipe.progress) - (border + soft) * wipe.progress;
    const float pictureLag = border != 0 ? border + soft / 2 : soft / 10;
    return {{"rise", along.rise},          {"run", along.run},      {"wipe", edge},
            {"smooth", edge + pictureLag}, {"borderwidth", border}, {"smoothwidth", soft},
            {"totaldist", along.travel}};
}

// Boxes and the cross. Their size is not called "length", which would hide the function from the lighting.

constexpr std::string_view GeometryWipe2ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    vec2 d = abs(st - vec2(coordx, coordy));
    return ramp(size + vec2(borderoffset, smoothoffset) - max(d.x, d.y));
}
)glsl";

WipeUniforms Corner(const WipeSettings& wipe)
{
    const bool right = wipe.direction >= 90 && wipe.direction < 270;
    const bool top = wipe.direction > -90 && wipe.direction < 180;
    const float offset = (wipe.border + wipe.softness) * wipe.progress;
    return {{"borderoffset", offset},     {"smoothoffset", offset - wipe.border - wipe.softness / 2},
            {"borderwidth", wipe.border}, {"smoothwidth", wipe.softness},
            {"size", wipe.progress},      {"coordx", float(right)},
            {"coordy", float(top)}};
}

enum class BorderlessEdge { InsideSoftness, OutsideSoftness };

/// A figure that grows about a centre which moves to the middle of the frame.
WipeUniforms Iris(const WipeSettings& wipe, float travel, BorderlessEdge borderless, WipeUniforms uniforms = {})
{
    const float border = travel * wipe.border / 2;
    const float soft = travel * wipe.softness / 2;
    const float offset = (border + soft) * wipe.progress;
    const bool inside = border > 0 || borderless == BorderlessEdge::InsideSoftness;
    uniforms.insert(uniforms.end(), {{"borderoffset", offset},
                                     {"smoothoffset", inside ? offset - border - soft / 2 : soft * wipe.progress},
                                     {"borderwidth", border},
                                     {"smoothwidth", soft},
                                     {"size", travel * wipe.progress / 2},
                                     {"coordx", std::lerp(wipe.centerX, 0.5f, wipe.progress)},
                                     {"coordy", std::lerp(wipe.centerY, 0.5f, wipe.progress)}});
    return uniforms;
}

constexpr std::string_view GeometryWipe3ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    vec2 d = abs(st - vec2(coordx, coordy));
    return ramp(size + vec2(borderoffset, smoothoffset) - min(d.x, d.y));
}
)glsl";

WipeUniforms IrisCross(const WipeSettings& wipe)
{
    return Iris(wipe, 1, BorderlessEdge::InsideSoftness);
}

constexpr std::string_view GeometryWipe4ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    vec2 point = st - vec2(coordx, coordy);
    float d = max(abs(dot(vec2(rise, run), point)), abs(dot(vec2(rise2, run2), point)));
    return ramp(size + vec2(borderoffset, smoothoffset) - d);
}
)glsl";

WipeUniforms Diamond(const WipeSettings& wipe)
{
    const Heading first(45, wipe.outputAspect);
    const Heading second(135, wipe.outputAspect);
    return Iris(wipe, first.travel, BorderlessEdge::OutsideSoftness,
                {{"rise", first.rise}, {"run", first.run}, {"rise2", second.rise}, {"run2", second.run}});
}

constexpr std::string_view GeometryWipe5ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    vec2 inside = size - abs(st - vec2(coordx, coordy));
    return ramp(min(inside.x, inside.y / aspect) + vec2(borderoffset, smoothoffset));
}
)glsl";

WipeUniforms Square(const WipeSettings& wipe)
{
    return Iris(wipe, 1, BorderlessEdge::OutsideSoftness, {{"aspect", wipe.renderAspect}});
}

// The circle and the sweeps

constexpr std::string_view GeometryWipe7ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    return ramp(vec2(border, smooth) - length((st - vec2(xcoord, ycoord)) * vec2(aspect, 1.0)));
}
)glsl";

WipeUniforms IrisRound(const WipeSettings& wipe)
{
    const auto toFarSide = [](float center) { return std::max(std::abs(center), std::abs(1 - center)); };
    const float radius = std::hypot(wipe.outputAspect * toFarSide(wipe.centerX), toFarSide(wipe.centerY));
    const float border = radius * wipe.border;
    const float soft = radius * wipe.softness;
    const float edge = wipe.progress * (radius + border + soft);
    return {{"border", edge},
            {"smooth", edge - border - soft / 2},
            {"borderwidth", border},
            {"smoothwidth", soft},
            {"aspect", wipe.outputAspect},
            {"xcoord", wipe.centerX},
            {"ycoord", 1 - wipe.centerY}};
}

// Only the first edge is soft, and only in the first half.
constexpr std::string_view GeometryWipe9ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    float d = dot(vec2(rise, run), st - 0.5);
    float d2 = dot(vec2(rise2, run2), st - 0.5);
    if (progress <= 0.5)
        return d2 <= 0.0 ? ramp(vec2(d)) : vec2(0.0);
    return vec2(progress == 1.0 || d >= 0.0 || d2 <= 0.0);
}
)glsl";

/// The sector between two edges through the centre, which turn by these degrees in the course of the wipe.
WipeUniforms Sector(const WipeSettings& wipe, float firstTurn, float secondTurn)
{
    const float first = Radians(firstTurn * wipe.progress);
    const float second = Radians(secondTurn * wipe.progress);
    return {{"rise", std::sin(first)},  {"run", std::cos(first)},         {"rise2", std::sin(second)},
            {"run2", std::cos(second)}, {"borderwidth", wipe.border / 2}, {"smoothwidth", wipe.softness / 2},
            {"progress", wipe.progress}};
}

WipeUniforms Clock(const WipeSettings& wipe)
{
    return Sector(wipe, 180, -180);
}

WipeUniforms Wedge(const WipeSettings& wipe)
{
    return Sector(wipe, 0, 360);
}

constexpr std::string_view GeometryWipe10ShaderString = R"glsl(
vec2 coverage(vec2 st)
{
    vec2 pivot = vec2(type == 1.0 || type == 2.0, type == 0.0 || type == 1.0);
    float d = dot(vec2(rise, run), st - pivot) * (type >= 2.0 ? -1.0 : 1.0);
    return ramp(vec2(d + borderwidth, d));
}
)glsl";

WipeUniforms Angle(const WipeSettings& wipe)
{
    const int32_t corner = std::min(wipe.direction / 90, 3);
    const float start = corner == 0 || corner == 2 ? 270 : 0;
    const Heading edge(start - 90 * wipe.progress, wipe.outputAspect);
    return {{"rise", edge.rise},
            {"run", edge.run},
            {"borderwidth", wipe.border / 2},
            {"smoothwidth", wipe.softness / 2},
            {"type", float(corner)}};
}

/// In the order of their types.
constexpr WipeShape kShapes[] = {
    {"nrGeometryWipe0NodeShaderGPU", GeometryWipe0ShaderString, Bands},
    {"nrGeometryWipeNodeShaderGPU", GeometryWipeShaderString, Doors},
    {"nrGeometryWipe2NodeShaderGPU", GeometryWipe2ShaderString, Corner},
    {"nrGeometryWipe3NodeShaderGPU", GeometryWipe3ShaderString, IrisCross},
    {"nrGeometryWipe4NodeShaderGPU", GeometryWipe4ShaderString, Diamond},
    {"nrGeometryWipe5NodeShaderGPU", GeometryWipe5ShaderString, Square},
    {"nrGeometryWipe6NodeShaderGPU", GeometryWipe6ShaderString, Edge},
    {"nrGeometryWipe7NodeShaderGPU", GeometryWipe7ShaderString, IrisRound},
    {"nrGeometryWipe9NodeShaderGPU", GeometryWipe9ShaderString, Clock},
    {"nrGeometryWipe9NodeShaderGPU", GeometryWipe9ShaderString, Wedge},
    {"nrGeometryWipe10NodeShaderGPU", GeometryWipe10ShaderString, Angle},
};

} // namespace

const WipeShape* FindWipeShape(int32_t type)
{
    return type >= 0 && type < std::ssize(kShapes) ? &kShapes[type] : nullptr;
}

} // namespace NemoNodesStandard
