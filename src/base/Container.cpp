#include "base/Container.h"

#include "base/Assert.h"
#include "base/Paths.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Base::Container {
namespace {

std::mutex g_rootMutex;
std::string g_root;

void RenewLink(const fs::path& link, const fs::path& target)
{
    std::error_code noLink;
    if (fs::read_symlink(link, noLink) == target)
        return;
    fs::remove(link);
    fs::create_directory_symlink(target, link);
}

} // namespace

bool Open(const std::string& root, const std::string& bundle, std::string& error)
{
    try {
        fs::create_directories(root);
        const std::string absoluteRoot = fs::canonical(root);
        {
            const std::scoped_lock lock(g_rootMutex);
            g_root = absoluteRoot;
        }
        for (const std::string& folder : {Documents(), Library(), Preferences(), Temporary()}) {
            fs::create_directories(folder);
            if (access(folder.c_str(), W_OK) != 0)
                throw std::system_error(errno, std::generic_category());
        }
        RenewLink(Bundle(), fs::absolute(bundle));
        return true;
    } catch (const std::system_error& failure) {
        error = "cannot write to " + root + ": " + failure.code().message();
        return false;
    }
}

std::string DefaultRoot()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return JoinPath(data, "kiv");
    const char* home = std::getenv("HOME");
    return JoinPath(home ? home : ".", ".local/share/kiv");
}

std::string InstalledBundle()
{
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "share/kiv";
}

std::string Root()
{
    const std::scoped_lock lock(g_rootMutex);
    KIV_ASSERT(!g_root.empty());
    return g_root;
}

std::string Documents()
{
    return JoinPath(Root(), "Documents");
}

std::string Library()
{
    return JoinPath(Root(), "Library");
}

std::string Preferences()
{
    return JoinPath(Library(), "Preferences");
}

std::string Temporary()
{
    return JoinPath(Library(), "Temporary");
}

std::string Bundle()
{
    return JoinPath(Root(), "Bundle");
}

std::optional<std::string> FindInBundle(std::string_view name)
{
    std::string path = JoinPath(Bundle(), name);
    return PI_Paths_FileExists(path) ? std::optional(std::move(path)) : std::nullopt;
}

} // namespace Base::Container
