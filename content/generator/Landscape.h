#pragma once

#include <QImage>

namespace Content {

/// Hills under a sun, on a canvas of 1 x 1.
struct Landscape {
    QRgb zenith;
    QRgb horizon;
    QRgb sun;
    QPointF sunCentre;
    QRgb hills[3]; ///< From far to near.
    double phase;  ///< Tells one range of hills from another.

    QImage Paint(QSize size) const;
};

constexpr Landscape kMorning{0x2F7FB8, 0xBFE3EA, 0xFFFBEA, {0.36, 0.30}, {0x6FB1B8, 0x3C8590, 0x1D5566}, 0.4};
constexpr Landscape kEvening{0x5B2A5E, 0xFFA640, 0xFFE7B0, {0.64, 0.44}, {0xC9603F, 0x8A3640, 0x45203A}, 2.9};

} // namespace Content
