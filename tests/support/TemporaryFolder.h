#pragma once

#include <string>
#include <string_view>

namespace Support {

/// A new folder that is removed with its contents. Its path holds a blank and a non-ASCII letter, on purpose.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string Path(std::string_view name) const;

    /// Makes the file and the folders above it, and answers its path.
    std::string Write(std::string_view name, std::string_view contents) const;

private:
    std::string _path;
};

} // namespace Support
