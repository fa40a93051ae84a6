#include "platform/media/stills/PhotoDecoder.h"

#include <QTransform>

#include <algorithm>

namespace AV {

PixelSize PhotoDecoder::StoredSize() const
{
    return IsSideways(_info.orientation) ? _info.size.Transposed() : _info.size;
}

double PhotoDecoder::WorkNeeded(PixelSize /*wanted*/) const
{
    return double(_info.size.width) * double(_info.size.height);
}

PixelSize PhotoDecoder::StoredSizeFor(PixelSize wanted) const
{
    const PixelSize stored = StoredSize();
    const PixelSize asked = IsSideways(_info.orientation) ? wanted.Transposed() : wanted;
    if (asked.IsEmpty())
        return stored;
    return {std::min(asked.width, stored.width), std::min(asked.height, stored.height)};
}

QRect PhotoDecoder::StoredMiddleFor(PixelSize wanted, PixelSize shape) const
{
    const PixelSize reduced = StoredSizeFor(wanted);
    const PixelSize kept = (IsSideways(_info.orientation) ? shape.Transposed() : shape).FittedInto(reduced);
    return {(reduced.width - kept.width) / 2, (reduced.height - kept.height) / 2, kept.width, kept.height};
}

int64_t PhotoDecoder::UprightBytes(PixelSize stored) const
{
    // The picture as decoded, mirrored and turned are held together at most.
    const int copies = _info.orientation == 1 ? 1 : 3;
    return copies * BytesFor(stored, 4);
}

bool PhotoDecoder::IsStopped()
{
    if (!_stop.stop_requested())
        return false;
    _failure = PhotoFailure::Stopped;
    return true;
}

int64_t BytesFor(PixelSize size, double bytesPerPixel)
{
    // Far beyond any memory, and far from overflowing when a few are added.
    constexpr double kHuge = double(int64_t(1) << 56);
    return int64_t(std::min(double(size.width) * double(size.height) * bytesPerPixel, kHuge));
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
