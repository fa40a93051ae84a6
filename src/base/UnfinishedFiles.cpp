#include "base/UnfinishedFiles.h"

#include "base/Paths.h"

#include <charconv>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Base {

namespace {

constexpr std::string_view kPrefix = ".unfinished-";
/// What older versions wrote into the camera roll, the synced folder and the preferences.
constexpr std::string_view kOldPrefix = ".kiv-";
constexpr std::string_view kOldSuffix = ".part";

bool IsUnfinishedName(std::string_view name)
{
    return name.starts_with(kPrefix) || (name.starts_with(kOldPrefix) && name.ends_with(kOldSuffix));
}

/// The writer's process id, from ".unfinished-PID-NUMBER" or ".kiv-PID.part". Names of older versions that carry
/// none, or another number, give nothing.
std::optional<pid_t> WriterOf(std::string_view name)
{
    std::string_view digits;
    if (name.starts_with(kPrefix)) {
        digits = name.substr(kPrefix.size());
        const size_t dash = digits.find('-');
        if (dash == digits.npos)
            return std::nullopt;
        digits = digits.substr(0, dash);
    } else if (name.starts_with(kOldPrefix) && name.ends_with(kOldSuffix)) {
        digits = name.substr(kOldPrefix.size(), name.size() - kOldPrefix.size() - kOldSuffix.size());
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

bool HasEnded(pid_t pid)
{
    return kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string UnfinishedPathFor(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1) + std::string(kPrefix) + std::to_string(getpid()) + "-"
           + std::to_string(std::random_device()());
}

void RemoveUnfinishedFiles(const std::string& folder)
{
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::end(entry); entry.increment(error)) {
        if (IsUnfinishedName(entry->path().filename().string()))
            unlink(entry->path().c_str());
    }
}

void RemoveUnfinishedFilesOfEndedRuns(const std::string& folder)
{
    for (const std::string& name : ListFolder(folder)) {
        const std::optional<pid_t> writer = WriterOf(name);
        if (writer && HasEnded(*writer))
            unlink(JoinPath(folder, name).c_str());
    }
}

} // namespace Base
