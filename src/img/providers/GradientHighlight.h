#pragma once

#include "img/providers/PixelBuffer.h"

#include <vector>

namespace IMGObjectsStandard {

/// A straight band of light that fades out to both sides, laid over a gradient.
struct GradientHighlight {
    void Draw(const PixelBuffer& image) const;

    double centerX; ///< Fractions of the picture.
    double centerY;
    double direction; ///< Degrees from the horizontal.
    double thickness; ///< How far it reaches to each side, as a fraction of the picture's height.
    double red, green, blue, alpha;

private:
    /// The band's premultiplied colour at each quarter pixel from its middle.
    std::vector<RGBQUAD> MakeColorMap(long imageHeight) const;
    double CalcDistance(const PixelBuffer& image, long column, long row, double slope) const;
};

} // namespace IMGObjectsStandard
