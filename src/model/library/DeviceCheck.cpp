#include "base/Log.h"
#include "base/Text.h"
#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"
#include "model/library/Enumerators.h"
#include "platform/library/FolderListing.h"
#include "platform/library/MediaFolders.h"

namespace LibraryModel {

namespace {

uint32_t SumOfUTF16Units(const std::string& text)
{
    constexpr uint32_t kFirstPairedCode = 0x10000;
    constexpr uint32_t kHighSurrogates = 0xD800;
    constexpr uint32_t kLowSurrogates = 0xDC00;
    constexpr uint32_t kCodesPerHighSurrogate = 0x400;

    uint32_t sum = 0;
    for (const uint32_t code : PI_utf8toutf16(text)) {
        const uint32_t offset = code - kFirstPairedCode;
        if (code < kFirstPairedCode)
            sum += code;
        else
            sum += kHighSurrogates + offset / kCodesPerHighSurrogate + kLowSurrogates + offset % kCodesPerHighSurrogate;
    }
    return sum;
}

/// A signature that grows by one with each new item, and nearly always changes with a group's name.
int32_t PI_Library_CountDevicePhotoVideoAssets(const Platform::FolderListing& listing)
{
    PI_LOG(AREA_PI, LOG_INFO, "Starting Photo Video Device Count");
    uint32_t signature = 0;
    for (const Platform::PhotoGroup& group : listing.groups)
        signature += SumOfUTF16Units(group.name) + static_cast<uint32_t>(group.paths.size());
    PI_LOG(AREA_PI, LOG_INFO, "Finished Photo Video Device Count");
    return static_cast<int32_t>(signature);
}

long PI_Library_CountDeviceAudioAssets(const Platform::FolderListing& listing)
{
    PI_LOG(AREA_PI, LOG_INFO, "Starting audio device count");
    const long count = std::ssize(listing.musicItems);
    PI_LOG(AREA_PI, LOG_INFO, "Finished audio device count");
    return count;
}

} // namespace

void PI_Library_CountDeviceAssets(Enumeration& run)
{
    const Platform::FolderListing listing = Platform::ListFolders(Platform::InstalledMediaFolders());
    if (listing.wasRefused)
        PI_LOG(AREA_PI, LOG_ERROR, " - Count did not find any groups");

    const long photoVideoCount = PI_Library_CountDevicePhotoVideoAssets(listing);
    const long audioCount = PI_Library_CountDeviceAudioAssets(listing);
    run.Write([=](AssetLibrary& library) { library.FinishDeviceCheck(photoVideoCount, audioCount); });
}

} // namespace LibraryModel
