#pragma once

#include <cstdint>

namespace Content {

/// 0xRRGGBB.
using Colour = uint32_t;

constexpr Colour kBlack = 0x000000;
constexpr Colour kInk = 0x14161B;
constexpr Colour kSlate = 0x272B34;
constexpr Colour kPaper = 0xF4EFE6;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kAmber = 0xFFB020;
constexpr Colour kCoral = 0xE8553D;
constexpr Colour kTeal = 0x12606B;

} // namespace Content
