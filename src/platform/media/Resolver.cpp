#include "platform/media/Resolver.h"

#include "base/URL.h"

#include <mutex>

namespace AV {
namespace {

std::mutex g_mutex; ///< Guards `g_resolver`, but is not held while it runs.
LibraryResolver g_resolver;

LibraryResolver InstalledResolver()
{
    const std::lock_guard lock(g_mutex);
    return g_resolver;
}

} // namespace

void SetLibraryResolver(LibraryResolver resolver)
{
    const std::lock_guard lock(g_mutex);
    g_resolver = std::move(resolver);
}

std::string ResolvePath(const std::string& url)
{
    if (url.starts_with('/'))
        return url;
    if (PI_Paths_IsFileURL(url))
        return PI_Paths_FileURLToPath(url).value_or("");
    const LibraryResolver resolver = InstalledResolver();
    return resolver && url.find("library:") != std::string::npos ? resolver(url) : "";
}

} // namespace AV
