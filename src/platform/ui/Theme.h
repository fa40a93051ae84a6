#pragma once

#include <QColor>

/// The colours in which controls and overlays are drawn until their owner styles them.
namespace UI::Theme {

constexpr QColor gray(int level, int alpha = 255)
{
    return {level, level, level, alpha};
}

inline constexpr QColor kAccent{234, 159, 42};
inline constexpr QColor kText = gray(204);
inline constexpr QColor kBrightText = gray(240);
inline constexpr QColor kDimText = gray(140);
inline constexpr QColor kSurround = gray(12);
inline constexpr QColor kField = gray(22);
inline constexpr QColor kPanel = gray(38);
inline constexpr QColor kControl = gray(58);
inline constexpr QColor kOutline = gray(72);
inline constexpr QColor kScrim = gray(0, 128);

inline constexpr double kDisabledOpacity = 0.35;

} // namespace UI::Theme
