#include "platform/media/pictures/PlacedPicture.h"

#include <libyuv/planar_functions.h>
#include <libyuv/rotate.h>

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

constexpr int kOpaque = 256;
/// In pixels over the whole picture: a smaller slant is the rounding error of a quarter turn.
constexpr double kNegligible = 0.25;
/// A picture that would stand out further than this many canvases is not scaled up beforehand.
constexpr double kMaxOversize = 4;
constexpr Base::Rect kUnitSquare{0, 0, 1, 1};

int NearestEven(double value)
{
    return 2 * int(std::lround(value / 2));
}

/// The pixels of the frame that fall on the canvas; possibly none.
PixelRect VisiblePart(const AVFrame& frame, const AffineTransform& canvasToFrame, PixelSize canvas)
{
    const Base::Rect seen = canvasToFrame.Apply(Base::Rect{0, 0, double(canvas.width), double(canvas.height)});
    if (!std::isfinite(seen.MaxX() + seen.MaxY()))
        return {};
    const auto first = [](double at, int length) { return int(std::clamp(at, 0.0, 1.0) * length) / 2 * 2; };
    const auto end = [](double at, int length) {
        return std::min(length, 2 * int(std::ceil(std::clamp(at, 0.0, 1.0) * length / 2)));
    };
    const int x = first(seen.x, frame.width), y = first(seen.y, frame.height);
    return {x, y, {end(seen.MaxX(), frame.width) - x, end(seen.MaxY(), frame.height) - y}};
}

/// libyuv reads the rows from the bottom up when it is given a negative height.
YuvPicture Oriented(const YuvPicture& picture, bool isSideways, bool flipsColumns, bool flipsRows)
{
    if (!isSideways && !flipsColumns && !flipsRows)
        return picture;
    const libyuv::RotationMode turn = isSideways ? (flipsColumns ? libyuv::kRotate270 : libyuv::kRotate90)
                                                 : (flipsColumns ? libyuv::kRotate180 : libyuv::kRotate0);
    const bool turnFlipsRows = turn == libyuv::kRotate90 || turn == libyuv::kRotate180;
    const YuvPicture result(isSideways ? picture.GetSize().Transposed() : picture.GetSize());
    for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
        const Plane from = picture.GetPlane(index), to = result.GetPlane(index);
        libyuv::RotatePlane(from.data, from.stride, to.data, to.stride, from.width,
                            flipsRows == turnFlipsRows ? from.height : -from.height, turn);
    }
    return result;
}

double Sample(const Plane& plane, Base::Point at)
{
    const double x = std::clamp(at.x - 0.5, 0.0, plane.width - 1.0),
                 y = std::clamp(at.y - 0.5, 0.0, plane.height - 1.0);
    const int left = int(x), right = std::min(left + 1, plane.width - 1);
    const auto inRow = [&](int row) {
        return plane.Row(row)[left] + (plane.Row(row)[right] - plane.Row(row)[left]) * (x - left);
    };
    const double upper = inRow(int(y));
    return upper + (inRow(std::min(int(y) + 1, plane.height - 1)) - upper) * (y - int(y));
}

} // namespace

PlacedPicture::PlacedPicture(const AVFrame& frame, const AffineTransform& transform, PixelSize canvas,
                             PictureConverter& converter)
{
    const std::optional<AffineTransform> inverse = transform.Inverted();
    const PixelRect part = inverse ? VisiblePart(frame, *inverse, canvas) : PixelRect{};
    if (part.size.IsEmpty())
        return;
    const AffineTransform placed =
        AffineTransform{double(part.size.width), 0, 0, double(part.size.height), double(part.x), double(part.y)}
            .Then(AffineTransform::Scale(1.0 / frame.width, 1.0 / frame.height))
            .Then(transform);
    const double width = std::hypot(placed.a, placed.b), height = std::hypot(placed.c, placed.d);
    const double slant = std::min(std::abs(placed.a) + std::abs(placed.d), std::abs(placed.b) + std::abs(placed.c));
    if (slant < kNegligible && std::max(width, height) < kMaxOversize * std::max(canvas.width, canvas.height)) {
        PlaceUpright(frame, part, placed, converter);
        return;
    }
    const PixelSize size =
        YuvPicture::EvenSize(std::min<double>(part.size.width, width), std::min<double>(part.size.height, height));
    _slant = AffineTransform::Scale(1.0 / size.width, 1.0 / size.height).Then(placed).Inverted();
    if (_slant)
        _picture = converter.FromFrame(frame, part, size);
}

void PlacedPicture::PlaceUpright(const AVFrame& frame, const PixelRect& part, const AffineTransform& transform,
                                 PictureConverter& converter)
{
    const Base::Rect bounds = transform.Apply(kUnitSquare);
    _x = NearestEven(bounds.x);
    _y = NearestEven(bounds.y);
    const PixelSize size{NearestEven(bounds.MaxX()) - _x, NearestEven(bounds.MaxY()) - _y};
    if (size.IsEmpty())
        return;
    const bool isSideways = std::abs(transform.b) > std::abs(transform.a);
    _picture = Oriented(converter.FromFrame(frame, part, isSideways ? size.Transposed() : size), isSideways,
                        transform.a + transform.b < 0, transform.c + transform.d < 0);
}

bool PlacedPicture::Covers(PixelSize canvas) const
{
    return !_picture.IsEmpty() && !_slant && _x <= 0 && _y <= 0 && _x + _picture.GetSize().width >= canvas.width
           && _y + _picture.GetSize().height >= canvas.height;
}

YuvPicture PlacedPicture::Alone(PixelSize canvas) const
{
    if (Covers(canvas) && _picture.GetSize() == canvas)
        return _picture;
    const YuvPicture result = YuvPicture::Black(canvas);
    DrawOn(result, 1);
    return result;
}

void PlacedPicture::DrawOn(const YuvPicture& canvas, float opacity) const
{
    const int weight = int(std::lround(std::clamp(opacity, 0.f, 1.f) * kOpaque));
    if (_picture.IsEmpty() || weight == 0)
        return;
    if (_slant)
        DrawSlanted(canvas, weight);
    else
        DrawUpright(canvas, weight);
}

void PlacedPicture::DrawUpright(const YuvPicture& canvas, int weight) const
{
    for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
        const Plane picture = _picture.GetPlane(index), whole = canvas.GetPlane(index);
        const int x = _x / YuvPicture::Subsampling(index), y = _y / YuvPicture::Subsampling(index);
        const int left = std::max(x, 0), width = std::min(x + picture.width, whole.width) - left;
        const int top = std::max(y, 0), height = std::min(y + picture.height, whole.height) - top;
        if (width <= 0 || height <= 0)
            return;
        const Plane over = picture.Part(left - x, top - y, width, height), under = whole.Part(left, top, width, height);
        if (weight == kOpaque)
            libyuv::CopyPlane(over.data, over.stride, under.data, under.stride, width, height);
        else
            libyuv::InterpolatePlane(under.data, under.stride, over.data, over.stride, under.data, under.stride, width,
                                     height, weight);
    }
}

void PlacedPicture::DrawSlanted(const YuvPicture& canvas, int weight) const
{
    for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
        const Plane over = _picture.GetPlane(index), under = canvas.GetPlane(index);
        AffineTransform toPicture = *_slant;
        toPicture.tx /= YuvPicture::Subsampling(index);
        toPicture.ty /= YuvPicture::Subsampling(index);
        for (int y = 0; y < under.height; ++y) {
            for (int x = 0; x < under.width; ++x) {
                const Base::Point at = toPicture.Apply(Base::Point{x + 0.5, y + 0.5});
                // The pixels on the edge are covered in part.
                const double coverage = std::min({at.x, at.y, over.width - at.x, over.height - at.y, 0.5}) + 0.5;
                uint8_t& pixel = under.Row(y)[x];
                if (coverage > 0)
                    pixel = uint8_t(pixel + (Sample(over, at) - pixel) * coverage * weight / kOpaque + 0.5);
            }
        }
    }
}

} // namespace AV
