#include "platform/library/PhotoLibrary.h"

#include "base/DraftFile.h"
#include "base/File.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "base/StringTable.h"
#include "base/Text.h"
#include "platform/library/FileTypes.h"
#include "platform/library/MediaFolders.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/StillImage.h"

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

/// Fills an open file. On failure it leaves the reason in errno.
using ContentWriter = std::function<bool(const FileHandle&)>;

/// Such as "Kiv 2026-03-14 15.09.26", so that names sort by age.
std::string NameForNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm time{};
    localtime_r(&now, &time);
    return Base::Format("Kiv %04d-%02d-%02d %02d.%02d.%02d", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                        time.tm_hour, time.tm_min, time.tm_sec);
}

/// Saving never replaces an item: a name that is taken gets a number.
std::optional<std::string> PublishUnderFreeName(Base::DraftFile& draft, const std::string& folder,
                                                const std::string& extension)
{
    const std::string stem = Base::JoinPath(folder, NameForNow());
    for (int number = 1;; ++number) {
        const std::string path = stem + (number > 1 ? Base::Format("_%d.", number) : ".") + extension;
        if (draft.Publish(path, Base::DraftFile::Existing::Keep))
            return path;
        if (errno != EEXIST)
            return std::nullopt;
    }
}

void SaveNow(const std::string& extension, const ContentWriter& write, const SaveCompletion& completion)
{
    // The camera roll is the user's own folder: the draft has no name there, so that the library never lists half a
    // file and a killed run leaves nothing.
    const std::string folder = InstalledMediaFolders().CameraRoll();
    if (Base::CreateFolder(folder)) {
        Base::DraftFile draft(folder);
        if (draft.File() && write(draft.File())) {
            if (const auto path = PublishUnderFreeName(draft, folder, extension))
                return Base::MainQueue().Async([=] { completion(LibraryURLForPath(*path), std::nullopt); });
        }
    }

    const std::string reason = std::strerror(errno);
    const AV::Error error{Base::Localized("CAMERAROLL_SAVE_FAILED", {folder, reason}),
                          Base::Localized("CAMERAROLL_SAVE_FAILED_SUGGESTION")};
    Base::MainQueue().Async([=] { completion({}, error); });
}

void Save(std::string extension, ContentWriter write, SaveCompletion completion)
{
    static Base::SerialQueue queue("com.veskor.cameraRoll");
    queue.Async(std::bind_front(SaveNow, std::move(extension), std::move(write), std::move(completion)));
}

} // namespace

PhotoLookup AssetForURL(const std::string& url)
{
    if (PI_Paths_IsFileURL(url))
        return {};

    const std::optional<std::string> path = InstalledMediaFolders().PathForURL(url);
    if (!path || !PI_Paths_FileExists(*path)) {
        return {std::nullopt, AV::Error{Base::Localized("LIBRARY_ITEM_NOT_FOUND", {path.value_or(url)}),
                                        Base::Localized("LIBRARY_ITEM_NOT_FOUND_SUGGESTION")}};
    }
    const FileKind kind = KindOfFile(*path);
    if (kind != FileKind::Photo && kind != FileKind::Video)
        return {};
    return {PhotoItem(*path), std::nullopt};
}

bool CanSaveMovieToCameraRoll(const std::string& path)
{
    return KindOfFile(path) == FileKind::Video && AV::Probe(path)->Track(AV::TrackKind::Video);
}

void SaveMovieToCameraRoll(const std::string& path, SaveCompletion completion)
{
    const auto copy = [path](const FileHandle& file) { return PI_File_CopyBinary(path, file, {}) >= 0; };
    Save(Base::FileExtension(path), copy, std::move(completion));
}

void SavePhotoToCameraRoll(AV::Bitmap photo, SaveCompletion completion)
{
    const auto encode = [photo = std::move(photo)](const FileHandle& file) {
        constexpr double kQuality = 0.92;
        const auto bytes = AV::EncodeJpeg(photo, kQuality);
        return PI_File_WriteBinary(file, bytes.data(), std::ssize(bytes));
    };
    Save("jpg", encode, std::move(completion));
}

} // namespace Platform
