#include "support/OpenFiles.h"

#include <algorithm>
#include <filesystem>

namespace Support {

bool IsOpenHere(const std::string& path)
{
    return std::ranges::any_of(std::filesystem::directory_iterator("/proc/self/fd"), [&](const auto& entry) {
        std::error_code error;
        return std::filesystem::read_symlink(entry.path(), error) == path;
    });
}

} // namespace Support
