#pragma once

#include <string>

namespace Support {

/// Whether this process has the file open, as a reader does for as long as it decodes.
bool IsOpenHere(const std::string& path);

} // namespace Support
