#include "platform/desktop/SyncedFolder.h"

#include "base/File.h"
#include "base/Paths.h"

#include <cerrno>
#include <unistd.h>

namespace Platform {

bool SyncedFolder::MoveIn(const std::string& sourcePath) const
{
    const std::string target = Base::JoinPath(path, Base::FileName(sourcePath));
    if (std::rename(sourcePath.c_str(), target.c_str()) == 0)
        return true;
    if (errno != EXDEV)
        return false;

    const std::string draft = Base::JoinPath(path, ".kiv-" + std::to_string(getpid()) + ".part");
    FileHandle copy = PI_File_Create(draft);
    const bool arrived = PI_File_CopyBinary(sourcePath, copy, {}) >= 0 && copy && std::fflush(copy.get()) == 0
                         && fsync(fileno(copy.get())) == 0 && PI_File_Close(copy)
                         && std::rename(draft.c_str(), target.c_str()) == 0;
    const int reason = errno;
    std::remove((arrived ? sourcePath : draft).c_str());
    errno = reason;
    return arrived;
}

std::optional<std::string> SyncedFolder::PublicLink(const std::string& fileName) const
{
    if (linkPrefix.empty() || !PI_Paths_FileExists(Base::JoinPath(path, fileName)))
        return std::nullopt;
    return Base::JoinPath(linkPrefix, Base::PercentEscape(fileName));
}

} // namespace Platform
