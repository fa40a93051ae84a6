#include "model/storage/ProjectFolders.h"

#include "base/Paths.h"

namespace TimelineModel {

std::string ProjectPath(const std::string& name)
{
    return PI_Paths_BuildDocSubFolderPath(kProjectsFolder, name, false);
}

bool RemoveProjectFile(const std::string& path)
{
    const bool removed = PI_Paths_RemoveFile(path);
    PI_Paths_RemoveFile(path + std::string(kJournalSuffix));
    return removed;
}

std::string RenderFolderInURL(const std::string& projectName)
{
    return "/RenderFiles/" + PI_Paths_GetEscapedString(projectName) + "/";
}

void RemoveRenderedMovie(const std::string& url)
{
    const std::string path = PI_Paths_FileURLToPath(url).value_or(url);
    const bool climbs = (path + "/").find("/../") != std::string::npos || path.find('\0') != std::string::npos;
    if (path.starts_with(Base::RenderFilesFolder() + "/") && !climbs && !Base::IsFolder(path))
        PI_Paths_RemoveFile(path);
}

} // namespace TimelineModel
