#include "platform/media/UnfinishedMovies.h"

#include <filesystem>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace AV {

namespace {

constexpr const char* kPrefix = ".unfinished-";

} // namespace

std::string UnfinishedPathFor(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1) + kPrefix + std::to_string(std::random_device()());
}

void RemoveUnfinishedMovies(const std::string& folder)
{
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::end(entry); entry.increment(error)) {
        if (entry->path().filename().string().starts_with(kPrefix))
            unlink(entry->path().c_str());
    }
}

} // namespace AV
