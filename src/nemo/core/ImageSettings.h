#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Nemo {

enum PixelFormat : int32_t {
    pfBGRA32,
    pfRGBA32,
    pfYUVA32,
    pfA8,
    pfUYVY16,
    pfYUYV16,
    pfInvalid, ///< Has no size; asks IInstance::GetBuffer for the instance's own format.
};

enum RowOrder : int32_t { roTopDown, roBottomUp };
enum FieldMode : int32_t { fmProgressive, fmInterlaced, fmTwoFields, fmFirstField, fmSecondField };
enum FieldOrder : int32_t { foProgressive, foUpperFirst, foLowerFirst };

/// Names what an image holds, so that an unchanged picture is not uploaded twice.
using ContentID = int32_t;
inline constexpr ContentID kNoContent = 0;

/// Whether one four-byte texel of this format carries two pixels.
constexpr bool IsPacked(PixelFormat format)
{
    return format == pfUYVY16 || format == pfYUYV16;
}

/// The size and layout of one image.
struct ImageSettings {
    uint32_t width = 0;
    uint32_t height = 0;
    PixelFormat pixelFormat = pfInvalid;
    double pixelAspect = 1.0;
    RowOrder rowOrder = roBottomUp;
    bool premultiplied = true;
    FieldMode fieldMode = fmProgressive;
    FieldOrder fieldOrder = foProgressive;
    uint32_t bytesPerPixel = 0; ///< Derived by FillInternalImageSettings.
    uint32_t rowPitch = 0;      ///< Derived likewise. Rows are not padded.

    /// The width of a texture that holds the image.
    uint32_t GetTexelWidth() const { return IsPacked(pixelFormat) ? width / 2 : width; }

    /// Ignores the pixel aspect and the derived fields.
    bool operator==(const ImageSettings& other) const;
};

/// Fills in the derived fields. Throws ecInvalidParameter for a format that has no size.
void FillInternalImageSettings(ImageSettings& settings);

/// The settings of the separate alpha plane that goes with `color`.
ImageSettings AlphaPlaneOf(const ImageSettings& color);

/// The text form for the log, such as "720x480 pfBGRA32 1 roBottomUp preMultAlpha fmProgressive foProgressive".
std::string GetImageSettings(const ImageSettings& settings);

/// The memory of a locked image or GPU buffer. Null when nothing could be locked.
struct LockedBuffer {
    size_t rowPitch = 0;
    uint8_t* pixels = nullptr;
};

} // namespace Nemo
