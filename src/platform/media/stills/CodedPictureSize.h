#pragma once

#include "platform/media/StillImage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace AV {

/// The coded size of an HEVC picture: that of the sequence parameter set that its first slice names, from those of
/// its configuration (the body of its `hvcC` box) and those among the units of its data, each after four bytes of
/// length, as the decoding library hands them to the decoder. Nothing where none can be read.
std::optional<PixelSize> HevcPictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data);

/// The size of the first frame of an AV1 picture, with the sequence header of its configuration (the body of its
/// `av1C` box) or of its data. Nothing where none can be read.
std::optional<PixelSize> Av1PictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data);

} // namespace AV
