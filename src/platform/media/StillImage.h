#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Error.h"
#include "platform/media/Tags.h"

#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

// Photos: JPEG, PNG, WebP, HEIC, TIFF, GIF and BMP, told apart by their content. Any thread.

namespace AV {

/// What the header of a photo says.
struct ImageInfo {
    PixelSize size;      ///< Upright.
    int orientation = 1; ///< The EXIF value, 1 to 8.
    Tags tags;           ///< Date and place.
};

/// How a decoded photo relates to the size that was asked for.
enum class ImageFit {
    Shrink,  ///< Keeps its shape and lies inside; a smaller photo stays as it is.
    Fit,     ///< Keeps its shape and just lies inside.
    Cover,   ///< Keeps its shape and just covers the size; what stands out is cut off evenly.
    Stretch, ///< Takes exactly the size.
};

/// Reads the header only. Nothing for a file that is not a photo.
std::optional<ImageInfo> ProbeImage(const std::string& url, Error* error = nullptr);

/// Whether `ReadImage(url, size, fit)` takes far longer than the photo's bytes would say: it decodes far more samples
/// than a photo of its size holds. False for a file that is not a photo.
bool IsSlowToDecode(const std::string& url, PixelSize size, ImageFit fit);

/// Decodes a photo upright and in sRGB, doing no more work than `size` needs; an empty size stands
/// for the photo's own. The result is empty on failure, and where `stop` is requested before the photo is read: the
/// readers of JPEG, PNG and TIFF then give up within a few rows.
Bitmap ReadImage(const std::string& url, PixelSize size = {}, ImageFit fit = ImageFit::Shrink, Error* error = nullptr,
                 std::stop_token stop = {});

/// `ReadImage` for the bytes of a file.
Bitmap DecodeImage(std::span<const uint8_t> bytes, PixelSize size = {}, ImageFit fit = ImageFit::Shrink);

/// The bytes of a PNG file; empty for an empty bitmap.
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);

/// The bytes of a JPEG file at a quality from 0 to 1. What is transparent becomes black.
std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, double quality);

} // namespace AV
