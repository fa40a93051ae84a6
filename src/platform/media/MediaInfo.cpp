#include "platform/media/MediaInfo.h"

#include "platform/media/Errors.h"
#include "platform/media/Resolver.h"
#include "platform/media/decoding/InputFile.h"
#include "platform/media/decoding/Inspection.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

#include <sys/stat.h>

namespace AV {
namespace {

/// Inode, size and date: whatever changes when a file is edited or replaced.
using FileVersion = std::tuple<ino_t, off_t, time_t, long>;

std::optional<FileVersion> VersionOf(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileVersion{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

/// Remembers what readable files held. `_mutex` guards `_entries` and is never held while probing.
class ProbeCache {
public:
    std::shared_ptr<const MediaInfo> Find(const std::string& path, const FileVersion& version)
    {
        const std::lock_guard lock(_mutex);
        const auto entry = _entries.find(path);
        return entry != _entries.end() && entry->second.first == version ? entry->second.second : nullptr;
    }

    void Store(const std::string& path, const FileVersion& version, std::shared_ptr<const MediaInfo> info)
    {
        const std::lock_guard lock(_mutex);
        if (_entries.size() >= kCapacity)
            _entries.clear();
        _entries[path] = {version, std::move(info)};
    }

private:
    static constexpr size_t kCapacity = 8192;

    std::mutex _mutex;
    std::unordered_map<std::string, std::pair<FileVersion, std::shared_ptr<const MediaInfo>>> _entries;
};

} // namespace

PixelSize TrackInfo::UprightSize() const
{
    return rotation % 180 == 0 ? naturalSize : naturalSize.Transposed();
}

AffineTransform TrackInfo::PreferredTransform() const
{
    const double width = naturalSize.width;
    const double height = naturalSize.height;
    switch (rotation) {
    case 90:
        return {0, 1, -1, 0, height, 0};
    case 180:
        return {-1, 0, 0, -1, width, height};
    case 270:
        return {0, -1, 1, 0, 0, width};
    default:
        return {};
    }
}

AffineTransform TrackInfo::UprightTransform(PixelSize size) const
{
    const PixelSize upright = UprightSize();
    return PreferredTransform().Then(
        AffineTransform::Scale(double(size.width) / upright.width, double(size.height) / upright.height));
}

const TrackInfo* MediaInfo::Track(TrackKind kind) const
{
    const auto track = std::ranges::find(tracks, kind, &TrackInfo::kind);
    return track == tracks.end() ? nullptr : &*track;
}

std::shared_ptr<const MediaInfo> Probe(const std::string& url)
{
    // Never destroyed: queues may still be probing while the process exits.
    static ProbeCache& cache = *new ProbeCache;

    const std::string path = ResolvePath(url);
    const std::optional<FileVersion> version = VersionOf(path);
    if (!version) {
        auto missing = std::make_shared<MediaInfo>();
        missing->error = Errors::NotFound(path.empty() ? url : path);
        return missing;
    }
    if (auto known = cache.Find(path, *version))
        return known;

    auto info = std::make_shared<const MediaInfo>(InspectFile(path));
    if (info->readable)
        cache.Store(path, *version, info);
    return info;
}

std::vector<uint8_t> ReadCoverArt(const std::string& url)
{
    const InputFile file = OpenInputFile(ResolvePath(url));
    const AVPacket* picture = file ? FindCoverArt(*file) : nullptr;
    if (!picture)
        return {};
    return {picture->data, picture->data + picture->size};
}

} // namespace AV
