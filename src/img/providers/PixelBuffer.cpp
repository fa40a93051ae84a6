#include "img/providers/PixelBuffer.h"

#include "base/Assert.h"
#include "img/engine/ImageProvider.h"

#include <algorithm>

using IMGEngine::ImageProvider;

namespace IMGObjectsStandard {

PixelBuffer::PixelBuffer(const ImageProvider& provider, unsigned char* memory, long pixelBytes, long rowBytes)
    : pixels(memory)
    , bytesPerPixel(pixelBytes)
    , pitch(rowBytes)
    , width(provider.Parms()[ImageProvider::Width].GetCalcValue().AsLong())
    , height(provider.Parms()[ImageProvider::Height].GetCalcValue().AsLong())
{
    if (width < 1 || height < 1)
        width = height = 0;
    KIV_ASSERT(bytesPerPixel * width <= pitch);
}

void PixelBuffer::Clear() const
{
    for (long row = 0; row < height; ++row)
        std::fill_n(At(0, row), width * bytesPerPixel, 0);
}

} // namespace IMGObjectsStandard
