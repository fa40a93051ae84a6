#include "img/engine/ValueUtilities.h"

#include "base/Paths.h"

#include <algorithm>
#include <array>

namespace IMGEngine::ValueUtilities {
namespace {

struct TokenPath {
    std::string_view token;
    std::string folder; ///< Ends with "/".
};

/// Of two tokens for one folder, the later is written and the earlier is only read.
std::array<TokenPath, 5> InitializeTokenPaths()
{
    const std::string appData = PI_Paths_GetAppDataPath() + "/";
    const std::string documents = PI_Paths_GetDocumentsPath() + "/";
    return {{
        {"?{SabrelContent}", PI_Paths_GetContentPath() + "/"},
        {"?{UserAppData}", appData},
        {"?{AllAppData}", appData},
        {"?{UserDocuments}", documents},
        {"?{AllDocuments}", documents},
    }};
}

void ExpandToken(std::string& path)
{
    const size_t first = path.find_first_of("?{");
    const size_t last = path.find('}');
    if (last == path.npos || first > last)
        return;

    for (const auto& [token, folder] : InitializeTokenPaths()) {
        if (path.compare(first, last - first + 1, token) == 0) {
            path.replace(first, token.size(), folder);
            return;
        }
    }
}

} // namespace

std::string SystemToPath(std::string_view systemPath)
{
    std::string path(systemPath);
    if (path.empty())
        return path;

    // The longest folder wins, as it may lie inside a shorter one.
    const auto tokenPaths = InitializeTokenPaths();
    const TokenPath* best = nullptr;
    for (const TokenPath& candidate : tokenPaths) {
        if (path.find(candidate.folder) != path.npos && (!best || candidate.folder.size() >= best->folder.size()))
            best = &candidate;
    }
    if (best)
        path.replace(path.find(best->folder), best->folder.size(), best->token);
    return path;
}

std::string PathToSystem(std::string_view storedPath)
{
    std::string path(storedPath);
    ExpandToken(path);
    std::ranges::replace(path, '\\', '/');
    return path;
}

} // namespace IMGEngine::ValueUtilities
