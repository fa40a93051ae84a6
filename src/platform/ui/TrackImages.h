#pragma once

#include "platform/ui/Image.h"

namespace UI {

/// The bar of a slider or a progress view. Without images it is a plain line in the theme's colours.
struct TrackImages {
    Image filled;
    Image empty;

    /// Across `area`, centred in its height, and filled up to `splitX`.
    void draw(QPainter& painter, const QRectF& area, double splitX) const;
};

} // namespace UI
