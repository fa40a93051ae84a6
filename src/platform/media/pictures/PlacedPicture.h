#pragma once

#include "platform/media/Types.h"
#include "platform/media/pictures/PictureConverter.h"

namespace AV {

/// A decoded frame made ready for one place on a canvas: cropped to what is seen, scaled once, turned.
/// It can be drawn any number of times.
class PlacedPicture {
public:
    /// Nothing to draw.
    PlacedPicture() = default;
    /// `transform` maps the unit square over the frame onto the canvas, whose size is even.
    PlacedPicture(const AVFrame& frame, const AffineTransform& transform, PixelSize canvas,
                  PictureConverter& converter);

    /// Whether it hides everything below it when drawn opaque.
    bool Covers(PixelSize canvas) const;
    void DrawOn(const YuvPicture& canvas, float opacity) const;
    /// A canvas that shows it alone, on black. When it covers the canvas, no pixel is touched.
    YuvPicture Alone(PixelSize canvas) const;

private:
    void PlaceUpright(const AVFrame& frame, const PixelRect& part, const AffineTransform& transform,
                      PictureConverter& converter);
    void DrawUpright(const YuvPicture& canvas, int weight) const;
    void DrawSlanted(const YuvPicture& canvas, int weight) const;

    YuvPicture _picture;
    int _x = 0;
    int _y = 0;
    /// From the canvas into the picture, for one whose edges do not follow the rows and columns.
    std::optional<AffineTransform> _slant;
};

} // namespace AV
