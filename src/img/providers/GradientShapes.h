#pragma once

namespace IMGObjectsStandard {

class GradientColorMap;
struct PixelBuffer;

enum class GradientShape { Linear, Circle, Clock, Spiral, Parabola, FourCorner };

/// How a gradient's colours are spread over the picture.
struct GRADIENT_STRUCT {
    GradientShape type;
    double angle;   ///< Degrees.
    double offsetX; ///< The centre, from 0 to 1.
    double offsetY;
    double turns; ///< Of the spiral.
};

void BuildGradient(const PixelBuffer& image, const GRADIENT_STRUCT& gradient, const GradientColorMap& map);

} // namespace IMGObjectsStandard
