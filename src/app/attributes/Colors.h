#pragma once

#include <QColor>

/// Each from 0 to 1.
struct RGBColor {
    float red = 0;
    float green = 0;
    float blue = 0;

    QColor opaque() const { return QColor::fromRgbF(red, green, blue); }
};

struct HSVColor {
    /// In degrees. Grey has 300 and black -1.
    float hue = 0;
    float saturation = 0;
    float value = 0;
};

/// `hue` is in radians, from -2 pi to 2 pi.
RGBColor colorFromHSV(float hue, float saturation, float value);
HSVColor hsvFromRGB(RGBColor color);
