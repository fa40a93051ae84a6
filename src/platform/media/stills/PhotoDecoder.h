#pragma once

#include "platform/media/StillImage.h"

#include <QIODevice>
#include <QImage>

#include <memory>

namespace AV {

/// The most that a decoder may hold at once, in bytes, whatever the file claims.
constexpr qsizetype kDecodingLimit = qsizetype(512) << 20;

/// One photo whose header has been read. The bytes and the stream it was opened on must outlive it.
class PhotoDecoder {
public:
    virtual ~PhotoDecoder() = default;

    const ImageInfo& Info() const { return _info; }
    /// Decodes, once: upright, with its colour space, and as small as the format allows without falling
    /// below `wanted`, so that a photo of any size needs little more memory than the result. Null on failure.
    virtual QImage Decode(PixelSize wanted) = 0;

protected:
    /// The size in which the pixels are stored, before they are turned upright.
    PixelSize StoredSize() const;
    /// The part of `wanted`, upright, that lies within the stored size, in the stored orientation.
    PixelSize StoredSizeFor(PixelSize wanted) const;

    ImageInfo _info;
};

/// Turns pixels decoded as stored into the photo's upright orientation, the EXIF value 1 to 8.
QImage Upright(const QImage& image, int orientation);
/// Whether the EXIF orientation turns the photo a quarter.
bool IsSideways(int orientation);

/// Each answers null for bytes that are not of its formats. `stream` reads the same bytes, open and in turn, for
/// readers that need not hold the whole file.
std::unique_ptr<PhotoDecoder> OpenHeifPhoto(std::span<const uint8_t> bytes);
std::unique_ptr<PhotoDecoder> OpenWebpPhoto(std::span<const uint8_t> bytes);
std::unique_ptr<PhotoDecoder> OpenTiffPhoto(std::span<const uint8_t> bytes, QIODevice& stream);
std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes, QIODevice& stream);

} // namespace AV
