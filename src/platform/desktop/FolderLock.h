#pragma once

#include <string>

namespace Platform {

/// Claims a folder for this process for as long as it lives. A crash leaves nothing behind that would block the next.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsHeldByAnother() const { return _isHeldByAnother; }

private:
    int _descriptor;
    bool _isHeldByAnother;
};

} // namespace Platform
