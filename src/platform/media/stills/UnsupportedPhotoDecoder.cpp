#include "platform/media/stills/PhotoDecoder.h"

namespace AV {
namespace {

/// A valid photo in a form that its reader does not decode: catalogued by its size, and refused as not supported
/// when it is to be shown.
class UnsupportedPhotoDecoder : public PhotoDecoder {
public:
    explicit UnsupportedPhotoDecoder(PixelSize size)
    {
        _info = {size, 1, {}};
        _failure = PhotoFailure::NotSupported;
    }

    int64_t MemoryNeeded(PixelSize) const override { return 0; }
    QImage Decode(PixelSize) override { return {}; }
};

} // namespace

std::unique_ptr<PhotoDecoder> UnsupportedPhoto(PixelSize size)
{
    return std::make_unique<UnsupportedPhotoDecoder>(size);
}

} // namespace AV
