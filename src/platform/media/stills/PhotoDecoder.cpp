#include "platform/media/stills/PhotoDecoder.h"

#include <QTransform>

#include <algorithm>

namespace AV {

PixelSize PhotoDecoder::StoredSize() const
{
    return IsSideways(_info.orientation) ? _info.size.Transposed() : _info.size;
}

PixelSize PhotoDecoder::StoredSizeFor(PixelSize wanted) const
{
    const PixelSize stored = StoredSize();
    const PixelSize asked = IsSideways(_info.orientation) ? wanted.Transposed() : wanted;
    if (asked.IsEmpty())
        return stored;
    return {std::min(asked.width, stored.width), std::min(asked.height, stored.height)};
}

bool IsSideways(int orientation)
{
    return orientation >= 5;
}

QImage Upright(const QImage& image, int orientation)
{
    constexpr int kMatrices[8][4] = {
        {1, 0, 0, 1}, {-1, 0, 0, 1}, {-1, 0, 0, -1}, {1, 0, 0, -1},
        {0, 1, 1, 0}, {0, 1, -1, 0}, {0, -1, -1, 0}, {0, -1, 1, 0},
    };
    const auto [a, b, c, d] = kMatrices[orientation - 1];
    const bool isMirrored = a * d < b * c;
    const int sign = isMirrored ? -1 : 1;
    // Qt turns without resampling only when there is no mirroring in the transform.
    return image.mirrored(isMirrored, false).transformed(QTransform(sign * a, sign * b, c, d, 0, 0));
}

} // namespace AV
