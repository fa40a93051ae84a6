#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Nemo {

/// The 32-bit hash by which shader sources are named. 0 for an empty text.
uint32_t SuperFastHash(std::string_view data);

/// The hash in decimal, followed by the letter d.
std::string SuperFastHashStringA(std::string_view text);

} // namespace Nemo
