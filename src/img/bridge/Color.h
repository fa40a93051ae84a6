#pragma once

#include <string_view>

namespace IMGEngine {
class ParameterList;
}

namespace IMGRenderNemo {

/// A straight colour, laid out as a vertex buffer wants it. The default leaves what it multiplies as it is.
struct Color {
    float red = 1;
    float green = 1;
    float blue = 1;
    float alpha = 1;

    /// From the calc values of `prefix` + "Red" and so on. A negative channel is one that is not set.
    static Color Read(const IMGEngine::ParameterList& parameters, std::string_view prefix);

    Color operator*(const Color& other) const
    {
        return {red * other.red, green * other.green, blue * other.blue, alpha * other.alpha};
    }
};

} // namespace IMGRenderNemo
