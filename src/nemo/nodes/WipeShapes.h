#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace NemoNodesStandard {

/// The state of a wipe in one frame.
struct WipeSettings {
    float progress;
    float border; ///< This and the softness are shares of the shape's own scale.
    float softness;
    int32_t direction; ///< In degrees.
    float repeat;
    float centerX;
    float centerY;
    float outputAspect;
    float renderAspect;
};

struct WipeUniform {
    std::string_view name;
    float value;
};

using WipeUniforms = std::vector<WipeUniform>;

/// One pattern through which a wipe reveals its picture.
struct WipeShape {
    std::string_view shaderName;
    /// GLSL that defines `vec2 coverage(vec2 st)`: the alphas of the border and of the picture at a point of the
    /// plane. It may call `ramp`, which gives the alpha at a distance inside an edge, and read the uniforms.
    std::string_view coverage;
    /// Always the same names, among them "borderwidth" and "smoothwidth".
    WipeUniforms (*uniforms)(const WipeSettings&);
};

/// Null for an unknown type.
const WipeShape* FindWipeShape(int32_t type);

} // namespace NemoNodesStandard
