#pragma once

#include <optional>
#include <string>

namespace Platform {

/// A folder that another program keeps in the cloud, and the address under which others find its files.
/// Its operations may take long: use them on a queue.
struct SyncedFolder {
    std::string path;
    std::string linkPrefix;

    /// Moves a file in, in place of any of the same name. It appears whole, and counts as uploaded from then on.
    /// On failure the file stays where it was, and errno says why.
    bool MoveIn(const std::string& sourcePath) const;

    /// Empty when the folder holds no such file.
    std::optional<std::string> PublicLink(const std::string& fileName) const;
};

} // namespace Platform
