#pragma once

#include "platform/ui/Geometry.h"

/// What pages need to know of the window, without its header. Main thread only.
namespace UI::Screen {

/// The canvas, in points: 1024x748, 768x1004 or, on the phone, 320x480.
QRectF bounds();
Orientation orientation();
bool isPhone();

/// Device pixels to the point.
double scale();

} // namespace UI::Screen
