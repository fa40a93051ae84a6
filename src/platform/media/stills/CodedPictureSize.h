#pragma once

#include "platform/media/StillImage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace AV {

/// The largest picture that the sequence parameter sets of an HEVC picture declare, those of its configuration
/// (the body of its `hvcC` box) and those among the units of its data, each after four bytes of length, as
/// the decoding library hands them to the decoder. Nothing where none can be read.
std::optional<PixelSize> HevcPictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data);

/// The largest frame that the sequence headers of an AV1 picture allow, those of its configuration (the body of
/// its `av1C` box) and those of its data. Nothing where none can be read.
std::optional<PixelSize> Av1PictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data);

} // namespace AV
