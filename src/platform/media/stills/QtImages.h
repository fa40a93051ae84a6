#pragma once

#include "platform/media/Bitmap.h"

#include <QImage>

namespace AV {

/// A read-only image over the bitmap's own memory.
inline QImage ViewOf(const Bitmap& bitmap)
{
    return QImage(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                  QImage::Format_ARGB32_Premultiplied);
}

inline Bitmap ToBitmap(QImage image)
{
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return Bitmap({image.width(), image.height()}, image.constBits(), size_t(image.bytesPerLine()));
}

} // namespace AV
