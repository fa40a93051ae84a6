#include "img/text/GlyphPixels.h"

#include "base/Assert.h"
#include "platform/text/CoverageMap.h"

#include <algorithm>

namespace IMGEngine {

void WriteGlyphPixels(const Platform::CoverageMap& glyph, void* destination, long bytesPerPixel, long rowBytes,
                      bool additive)
{
    if (!destination || bytesPerPixel == 0 || rowBytes == 0)
        return;
    KIV_ASSERT(additive ? bytesPerPixel == 4 : bytesPerPixel == 1);

    for (int row = 0; row < glyph.Height(); ++row) {
        const uint8_t* coverage = glyph.Row(row);
        uint8_t* pixel = static_cast<uint8_t*>(destination) + row * rowBytes;
        if (!additive) {
            std::copy_n(coverage, glyph.Width(), pixel);
            continue;
        }
        for (int column = 0; column < glyph.Width(); ++column, pixel += bytesPerPixel)
            std::fill_n(pixel, bytesPerPixel, std::min(pixel[0] + coverage[column], 255));
    }
}

} // namespace IMGEngine
