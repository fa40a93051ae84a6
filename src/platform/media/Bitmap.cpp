#include "platform/media/Bitmap.h"

#include "platform/media/stills/QtImages.h"

#include <libyuv/planar_functions.h>

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

PixelSize ScaledBy(PixelSize size, double factor)
{
    constexpr double kLongestSide = 1 << 24;
    const auto side = [=](int length) { return int(std::clamp(std::round(length * factor), 1.0, kLongestSide)); };
    return {side(size.width), side(size.height)};
}

} // namespace

PixelSize PixelSize::FittedInto(PixelSize box) const
{
    if (IsEmpty())
        return {};
    return ScaledBy(*this, std::min(double(box.width) / width, double(box.height) / height));
}

PixelSize PixelSize::ShrunkInto(PixelSize box) const
{
    return width <= box.width && height <= box.height ? *this : FittedInto(box);
}

PixelSize PixelSize::Covering(PixelSize box) const
{
    if (IsEmpty())
        return {};
    return ScaledBy(*this, std::max(double(box.width) / width, double(box.height) / height));
}

Bitmap::Bitmap(PixelSize size)
    : _size(size.IsEmpty() ? PixelSize{} : size)
    , _pixels(size_t(Stride()) * _size.height)
{
}

Bitmap::Bitmap(PixelSize size, const uint8_t* pixels, size_t stride)
    : Bitmap(size)
{
    CopyFrom(pixels, stride);
}

void Bitmap::CopyFrom(const uint8_t* pixels, size_t stride)
{
    libyuv::ARGBCopy(pixels, int(stride), Pixels(), Stride(), Width(), Height());
}

void Bitmap::Fill(uint32_t argb)
{
    libyuv::ARGBRect(Pixels(), Stride(), 0, 0, Width(), Height(), argb);
}

void Bitmap::Draw(const Bitmap& source, int x, int y)
{
    const int left = std::max(x, 0);
    const int right = std::min(x + source.Width(), Width());
    const int bottom = std::min(y + source.Height(), Height());
    for (int row = std::max(y, 0); row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const uint8_t* over = source.PixelAt(column - x, row - y);
            uint8_t* under = PixelAt(column, row);
            const int showsThrough = 255 - over[3];
            for (int channel = 0; channel < kBytesPerPixel; ++channel)
                under[channel] = uint8_t(over[channel] + (under[channel] * showsThrough + 127) / 255);
        }
    }
}

Bitmap Bitmap::Scaled(PixelSize size) const
{
    if (size == _size)
        return *this;
    return ToBitmap(ViewOf(*this).scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace AV
