#include "platform/desktop/SyncedFolder.h"

#include "base/DraftFile.h"
#include "base/File.h"
#include "base/Paths.h"

#include <cerrno>

namespace Platform {

bool SyncedFolder::MoveIn(const std::string& sourcePath) const
{
    const std::string target = Base::JoinPath(path, Base::FileName(sourcePath));
    if (std::rename(sourcePath.c_str(), target.c_str()) == 0)
        return true;
    if (errno != EXDEV)
        return false;

    // The folder is the user's, and its program uploads what it finds there: a copy has no name until it is whole.
    Base::DraftFile copy(path);
    if (!copy.File() || PI_File_CopyBinary(sourcePath, copy.File(), {}) < 0
        || !copy.Publish(target, Base::DraftFile::Existing::Replace))
        return false;
    std::remove(sourcePath.c_str());
    return true;
}

std::optional<std::string> SyncedFolder::PublicLink(const std::string& fileName) const
{
    if (linkPrefix.empty() || !PI_Paths_FileExists(Base::JoinPath(path, fileName)))
        return std::nullopt;
    return Base::JoinPath(linkPrefix, Base::PercentEscape(fileName));
}

} // namespace Platform
