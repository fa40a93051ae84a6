#pragma once

#include <cstdint>
#include <string_view>

namespace Base {

/// The 32-bit hash by which shader sources and font names are told apart. 0 for an empty text.
uint32_t SuperFastHash(std::string_view data);

} // namespace Base
