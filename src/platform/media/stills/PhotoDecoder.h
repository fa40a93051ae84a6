#pragma once

#include "platform/media/StillImage.h"

#include <QImage>

#include <memory>

namespace AV {

/// One photo whose header has been read. The bytes it was opened on must outlive it.
class PhotoDecoder {
public:
    virtual ~PhotoDecoder() = default;

    const ImageInfo& Info() const { return _info; }
    /// Decodes, once: upright, with its colour space, and as small as the format allows without falling
    /// below `wanted`. Null on failure.
    virtual QImage Decode(PixelSize wanted) = 0;

protected:
    ImageInfo _info;
};

/// Each answers null for bytes that are not of its formats.
std::unique_ptr<PhotoDecoder> OpenHeifPhoto(std::span<const uint8_t> bytes);
std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes);

} // namespace AV
