#include "support/TemporaryFolder.h"

#include "base/Assert.h"
#include "base/Paths.h"

#include <filesystem>
#include <fstream>

namespace Support {

TemporaryFolder::TemporaryFolder()
    : _path(std::filesystem::canonical(std::filesystem::temp_directory_path()) / "kiv tést-XXXXXX")
{
    KIV_ASSERT(mkdtemp(_path.data()));
}

TemporaryFolder::~TemporaryFolder()
{
    PI_Paths_RemoveFile(_path);
}

std::string TemporaryFolder::Path(std::string_view name) const
{
    return Base::JoinPath(_path, name);
}

std::string TemporaryFolder::Write(std::string_view name, std::string_view contents) const
{
    std::string path = Path(name);
    Base::CreateFolder(Base::ParentFolder(path));
    KIV_ASSERT(std::ofstream(path, std::ios::binary) << contents << std::flush);
    return path;
}

} // namespace Support
