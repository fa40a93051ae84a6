#include "model/library/AssetAccess.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "base/Text.h"
#include "model/library/CAssetSyncEnumerator.h"
#include "platform/library/FileTypes.h"
#include "platform/media/ExportSession.h"
#include "platform/media/MediaInfo.h"

#include <algorithm>
#include <future>

using LibraryModel::CAssetSyncEnumerator;
using Platform::PhotoItem;

namespace {

/// What the photo library knows of a URL.
struct Lookup {
    bool hasFailed = false;
    std::optional<PhotoItem> item; ///< Empty for what can only be exported, such as a song.
};

Lookup LookUp(const std::string& url, const char* complaint = "can't get asset")
{
    Lookup lookup;
    CAssetSyncEnumerator::Execute(
        url, [&](const std::optional<PhotoItem>& item) { lookup.item = item; },
        [&](const AV::Error& error) {
            PI_LOG(AREA_PI, LOG_ERROR, "%s - %s", complaint, error.description.c_str());
            lookup.hasFailed = true;
        });
    return lookup;
}

/// The path of the existing file that a path or a file URL names.
std::optional<std::string> ExistingFile(const std::string& pathOrURL)
{
    if (!PI_Paths_FileExists(pathOrURL))
        return std::nullopt;
    return PI_Paths_FileURLToPath(pathOrURL).value_or(pathOrURL);
}

bool ReportAndGoOn(const ProgressCallback& callback, ProgressStatus status, const std::string& url, float fraction)
{
    return !callback || callback(status, url, fraction) == prContinue;
}

bool CopyItem(const PhotoItem& item, const FileHandle& file, const ProgressCallback& callback)
{
    constexpr int64_t kPieceSize = 5120;
    const FileHandle source = PI_File_Open(item.Path(), fomRead);
    const int64_t total = item.Size();
    const std::string url = item.URL();

    char piece[kPieceSize];
    for (int64_t offset = 0; offset < total;) {
        const int64_t wanted = std::min(kPieceSize, total - offset);
        int64_t read = 0;
        if (!PI_File_ReadBinary(source, offset, piece, wanted, read) || read != wanted
            || !PI_File_WriteBinary(file, piece, read)) {
            PI_LOG(AREA_PI, LOG_ERROR, " Write Error");
            return false;
        }
        offset += read;
        const auto fraction = static_cast<float>(static_cast<double>(offset) / static_cast<double>(total));
        if (!ReportAndGoOn(callback, psCopyingAsset, url, fraction)) {
            ReportAndGoOn(callback, psStopped, url, fraction);
            return false;
        }
    }
    return source != nullptr;
}

ExportFormatExtensionInfo FormatForTracks(const std::string& url)
{
    const auto info = AV::Probe(url);
    if (!info->readable)
        return {};

    const bool hasVideo = info->Track(AV::TrackKind::Video);
    const bool hasSound = info->Track(AV::TrackKind::Audio);
    const char* type = AV::TypeIdentifier(hasVideo == hasSound ? AV::FileType::Mpeg4
                                          : hasVideo           ? AV::FileType::M4V
                                                               : AV::FileType::M4A);
    return {type, '.' + PI_UTIFindExtension(type)};
}

/// Tells the caller where an export stands. False when the caller wants it stopped.
bool ReportExport(const AV::ExportSession& session, AV::ExportStatus status, const std::string& url,
                  const ProgressCallback& callback)
{
    if (status == AV::ExportStatus::Failed) {
        PI_LOG(AREA_PI, LOG_ERROR, "PI_ExportAssetFromURL FAILED due to Export Error '%s'",
               session.GetError().description.c_str());
        return ReportAndGoOn(callback, psError, url, session.Progress());
    }
    return ReportAndGoOn(callback, status == AV::ExportStatus::Cancelled ? psStopped : psExportingAsset, url,
                         session.Progress());
}

bool RunExport(AV::ExportSession& session, const std::string& url, const std::string& path, AV::FileType type,
               const ProgressCallback& callback)
{
    constexpr std::chrono::milliseconds kPollInterval(500);
    const auto ended = std::make_shared<std::promise<void>>();
    const std::future<void> end = ended->get_future();

    PI_Paths_RemoveFile(path);
    session.Start(Base::PathToFileURL(path), type, [ended] { ended->set_value(); });
    for (;; end.wait_for(kPollInterval)) {
        const AV::ExportStatus status = session.Status();
        if (!ReportExport(session, status, url, callback))
            break;
        if (status >= AV::ExportStatus::Completed)
            return status == AV::ExportStatus::Completed;
    }

    // The export may still complete while it is being cancelled.
    session.Cancel();
    session.Wait();
    PI_Paths_RemoveFile(path);
    return false;
}

bool AppendAsM4A(const std::string& url, const FileHandle& file, const ProgressCallback& callback)
{
    const std::string path = PI_Paths_BuildDocPath("exportedaudio.m4a");
    AV::ExportSession session(url, AV::ExportPreset::SoundOnly);
    const bool isAppended =
        RunExport(session, url, path, AV::FileType::M4A, callback) && PI_File_CopyBinary(path, file, callback) >= 0;
    PI_Paths_RemoveFile(path);
    return isAppended;
}

} // namespace

bool PI_ExportAssetFromURL(const std::string& assetURL, const std::string& outputPath, const std::string& fileType,
                           const ProgressCallback& callback)
{
    if (Base::IsMainThread())
        return false;

    const bool hasVideo = AV::Probe(assetURL)->Track(AV::TrackKind::Video);
    AV::ExportSession session(assetURL, hasVideo ? AV::ExportPreset::Size1280x720 : AV::ExportPreset::SoundOnly);
    const std::vector<AV::FileType> types = session.SupportedFileTypes();
    if (types.empty())
        return false;

    const auto wanted = std::ranges::find_if(
        types, [&](AV::FileType type) { return Base::EqualsIgnoringCase(AV::TypeIdentifier(type), fileType); });
    return RunExport(session, assetURL, outputPath, wanted != types.end() ? *wanted : types.front(), callback);
}

bool PI_WriteAssetFromURLToFile(const FileHandle& file, const std::string& assetURL, const ProgressCallback& callback)
{
    if (Base::IsMainThread() || !file)
        return false;
    if (assetURL.find(':') == assetURL.npos) {
        PI_LOG(AREA_PI, LOG_ERROR, "No URL for %s", assetURL.c_str());
        return false;
    }

    const Lookup lookup = LookUp(assetURL, "can't get image");
    if (lookup.hasFailed)
        return false;
    const bool isWritten = lookup.item ? CopyItem(*lookup.item, file, callback) : AppendAsM4A(assetURL, file, callback);

    // A full disk may show only when the stream's buffer is emptied.
    return isWritten && std::fflush(file.get()) == 0;
}

ExportFormatExtensionInfo PI_Media_GetExportFormatAndExtension(const std::string& assetURL)
{
    const Lookup lookup = LookUp(assetURL);
    return lookup.hasFailed || lookup.item ? ExportFormatExtensionInfo() : FormatForTracks(assetURL);
}

bool PI_Media_CanAccessRawDataForAssetURL(const std::string& assetURL)
{
    // Neither on the main thread, where nothing is looked up, nor for no address at all is the access refused.
    if (Base::IsMainThread() || assetURL.empty())
        return true;
    return LookUp(assetURL).item.has_value();
}

bool PI_Media_CanAccessFileForAssetURL(const std::string& path)
{
    return PI_Paths_FileExists(path);
}

int64_t PI_GetAssetSize(const std::string& assetURLOrPath)
{
    if (Base::IsMainThread())
        return -1;
    if (const auto path = ExistingFile(assetURLOrPath))
        return PI_File_GetFileSize(*path);

    const Lookup lookup = LookUp(assetURLOrPath);
    if (!lookup.item && !lookup.hasFailed)
        PI_LOG(AREA_PI, LOG_ERROR, " - error, no default representation");
    return lookup.item ? lookup.item->Size() : -1;
}

std::string PI_GetAssetUTI(const std::string& assetURLOrPath)
{
    if (Base::IsMainThread())
        return {};
    if (const auto path = ExistingFile(assetURLOrPath))
        return Platform::TypeIdentifierOfFile(*path);

    const Lookup lookup = LookUp(assetURLOrPath);
    if (lookup.hasFailed)
        return {};
    return lookup.item ? lookup.item->TypeIdentifier() : FormatForTracks(assetURLOrPath).fileType;
}

int64_t PI_GetAssetCreated(const std::string& assetURL)
{
    constexpr int64_t kUnitsPerSecond = 100'000;
    if (Base::IsMainThread())
        return -1;

    const Lookup lookup = LookUp(assetURL);
    return lookup.item ? std::max<int64_t>(0, lookup.item->ReadFacts().date) * kUnitsPerSecond : 0;
}

std::string PI_UTIFindExtension(const std::string& uti)
{
    return Platform::PreferredExtension(uti);
}

std::string PI_Media_GetExtensionForAssetURL(const std::string& assetURLOrPath)
{
    if (const auto path = ExistingFile(assetURLOrPath))
        return Base::FileExtension(*path);
    return PI_UTIFindExtension(PI_GetAssetUTI(assetURLOrPath));
}
