#pragma once

#include "img/providers/PixelBuffer.h"

#include <array>
#include <string_view>
#include <vector>

namespace IMGObjectsStandard {

/// The colours along a gradient, worked out once from its stops.
class GradientColorMap {
public:
    static constexpr long kRows = 2048;
    /// Red, green, blue and alpha, each from 0 to just below 256.
    using Row = std::array<double, 4>;

    /// The texts list stops, "position;red;green;blue;..." and "position;alpha;...", all from 0 to 1.
    /// A stop that is cut short is dropped, and without stops the colour is a translucent grey.
    GradientColorMap(std::string_view colorComponents, std::string_view alphaComponents);

    const Row& operator[](long row) const { return _rows[row]; }
    /// The position is limited to 0 to 1, and one that is not finite counts as 0.
    RGBQUAD GetLinearValue(double position) const;

    static Row Mix(const Row& from, const Row& to, double fraction);
    static RGBQUAD ToPixel(const Row& color);

private:
    struct SComponentPoint {
        double time;
        double value;
    };
    using Curve = std::vector<SComponentPoint>;

    /// Answers `count` curves with the same times.
    static std::vector<Curve> ParseComponents(std::string_view text, size_t count);
    void BuildComponentMap(const Curve& curve, size_t column, double valueWithoutStops);

    std::vector<Row> _rows{kRows};
};

} // namespace IMGObjectsStandard
