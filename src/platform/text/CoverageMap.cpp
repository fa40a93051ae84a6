#include "platform/text/CoverageMap.h"

#include "base/Assert.h"

#include <cairo.h>

namespace Platform {

void CoverageMap::Reset(int width, int height)
{
    KIV_ASSERT(width >= 0 && height >= 0);
    _width = width;
    _height = height;
    _rowBytes = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    _pixels.assign(size_t(_rowBytes) * height, 0);
}

} // namespace Platform
