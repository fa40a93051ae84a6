#include "base/Log.h"
#include "base/Text.h"
#include "model/library/Asset.h"
#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"
#include "model/library/Enumerators.h"
#include "model/library/LibraryProgress.h"
#include "platform/library/FileTypes.h"
#include "platform/library/FolderListing.h"
#include "platform/library/MediaFolders.h"
#include "platform/library/PhotoItem.h"
#include "platform/library/ReadAhead.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace LibraryModel {

using namespace Platform;

namespace {

/// One pass over some of the photo library's groups.
struct Category {
    const char* name;
    unsigned groupTypes;
    const char* progressText;
    bool addsAssets; ///< Otherwise it only tags what an earlier pass has added.
};

constexpr Category kCameraRoll{"CameraRoll", gtSavedPhotos, "Camera Roll", true};
constexpr Category kCategories[] = {
    {"Library", gtLibrary | gtAlbum | gtPhotoStream, "PROGRESS_LIBRARY", true},
    kCameraRoll,
    {"Album", gtAlbum | gtPhotoStream, "PROGRESS_ALBUMS", false},
    {"Event", gtEvent, "PROGRESS_EVENTS", false},
    {"Faces", gtFaces, "PROGRESS_FACES", false},
};

/// A file, and the group in which it was met.
struct Member {
    const std::string& path;
    const std::string& group;
};

AssetType TypeOfFile(const std::string& path)
{
    return KindOfFile(path) == FileKind::Video ? atVideo : atPhoto;
}

/// Mirrored orientations count as the plain ones.
long DegreesOfOrientation(int exifOrientation)
{
    constexpr long kDegrees[] = {0, 0, 180, 180, 90, 270, 270, 90};
    return kDegrees[exifOrientation - 1];
}

/// What the photo and video pass makes of a file.
struct Reading {
    std::shared_ptr<IAsset> asset; ///< Empty when the file holds no picture.
    bool isSong = false;           ///< It holds only sound, and is left to the songs.
};

/// Runs on any thread.
Reading ReadAsset(const std::string& path)
{
    const PhotoItem item(path);
    if (item.HoldsOnlySound())
        return {nullptr, true};
    std::vector<uint8_t> icon = item.Icon();
    if (icon.empty()) {
        PI_LOG(AREA_PI, LOG_ERROR, "No representation for Asset in Enumeration: %s", path.c_str());
        return {};
    }

    const PhotoItem::Facts facts = item.ReadFacts();
    auto asset = std::make_shared<Asset>();
    asset->SetURL(item.URL());
    asset->SetAssetSource(asDeviceLibrary);
    asset->SetAssetType(TypeOfFile(path));
    asset->SetOrientation(DegreesOfOrientation(facts.orientation));
    asset->SetIconData(std::move(icon));
    if (facts.duration)
        asset->SetDuration(*facts.duration);
    if (facts.place)
        asset->SetKeyValue(aaVPLocation, Base::Format("<%+.8f,%+.8f>", facts.place->latitude, facts.place->longitude));
    return {asset};
}

/// A group is registered by its first photo and by its first video, whose icons become its posters.
void AddToGroup(AssetLibrary& library, const std::shared_ptr<IAsset>& asset, const Category& category,
                const std::string& group)
{
    // The browser shows the camera roll among the albums.
    const char* shownUnder = category.groupTypes == gtSavedPhotos ? "Album" : category.name;
    asset->SetKeyValue(category.name, group);
    asset->SetKeyValue(shownUnder, group);

    library.AddGroup(asset->GetAssetType(), shownUnder, group, asset->GetIconData());
    if (library.AddAsset(asset))
        ++g_Library_ProgressCount;
    else
        PI_LOG(AREA_PI, LOG_WARN, " - FAILED TO ADD: %s (%s)", asset->GetURL().c_str(), asset->GetTitle().c_str());
}

/// Answers the members that hold only sound.
std::vector<std::string> AddMembers(Enumeration& run, const Category& category, const std::vector<Member>& members)
{
    std::vector<Member> newMembers;
    for (const Member& member : members) {
        if (!run.HasAssetForURL(LibraryURLForPath(member.path)))
            newMembers.push_back(member);
    }
    const auto knownCount = static_cast<int>(members.size() - newMembers.size());
    run.Write([knownCount](AssetLibrary&) { g_Library_ProgressCount += knownCount; });

    // Photos that are slow for their size are read by one worker at most, and added after the rest.
    std::vector<std::string> songs;
    ReadAhead<Reading> readings(
        newMembers.size(), [&](size_t index) { return ReadAsset(newMembers[index].path); },
        [&](size_t index) { return PhotoItem(newMembers[index].path).IsSlowToRead(); });
    for (size_t count = 0; count < newMembers.size() && !run.IsStopRequested(); ++count) {
        const auto [index, reading] = readings.Next();
        const Member& member = newMembers[index];
        if (reading.isSong)
            songs.push_back(member.path);
        if (const std::shared_ptr<IAsset> asset = reading.asset)
            run.Write(
                [=, group = member.group](AssetLibrary& library) { AddToGroup(library, asset, category, group); });
    }
    return songs;
}

void TagMembers(Enumeration& run, const Category& category, const std::vector<Member>& members)
{
    std::set<std::pair<AssetType, std::string>> registered;
    for (const Member& member : members) {
        const std::string url = LibraryURLForPath(member.path);
        if (!run.HasAssetForURL(url))
            continue;

        const AssetType type = TypeOfFile(member.path);
        const bool isFirst = registered.emplace(type, member.group).second;
        run.Write([=, group = member.group](AssetLibrary& library) {
            if (const auto poster = isFirst ? library.GetAssetForURL(url) : nullptr)
                library.AddGroup(type, category.name, group, poster->GetIconData());
            library.AddKeyValueForAssetURL(url, type, category.name, group);
            ++g_Library_ProgressCount;
        });
    }
}

/// Answers the files of the category's groups that turned out to hold only sound.
std::vector<std::string> PI_Library_EnumeratePhotosAndVideos(Enumeration& run, const FolderListing& listing,
                                                             const Category& category)
{
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_EnumeratePhotosAndVideos: category=%s", category.name);
    run.Write([category](AssetLibrary& library) {
        library.AddCategory(atPhoto, category.name);
        library.AddCategory(atVideo, category.name);
    });

    // One list for all groups, so that many small albums keep the cores as busy as a large one.
    std::vector<Member> members;
    for (const PhotoGroup& group : listing.groups) {
        if (!(group.type & category.groupTypes))
            continue;
        PI_LOG(AREA_PI, LOG_DETAIL, " - adding group %s", group.name.c_str());
        for (const std::string& path : group.paths)
            members.push_back({path, group.name});
    }

    run.BeginPhase("PROGRESS_PV", category.progressText, members.size());
    if (category.addsAssets)
        return AddMembers(run, category, members);
    TagMembers(run, category, members);
    return {};
}

FolderListing List(const Enumeration& run)
{
    const MediaFolders folders = InstalledMediaFolders();
    FolderListing listing = run.IsCameraRollOnly() ? ListCameraRoll(folders) : ListFolders(folders);
    if (listing.wasRefused) {
        g_Library_HadFailures = true;
        PI_LOG(AREA_PI, LOG_ERROR, " - Enumeration did not find any groups");
    }
    for (const SkippedEntry& entry : listing.skipped)
        PI_LOG(AREA_PI, LOG_ERROR, "Skipping %s: %s", entry.path.c_str(), entry.reason.c_str());
    return listing;
}

void EnumerateEverything(Enumeration& run)
{
    PI_Library_EnumerateContentAssets(run);
    if (run.IsStopRequested())
        return;

    const FolderListing listing = List(run);
    std::vector<std::string> songs = listing.musicItems;
    for (const Category& category : kCategories)
        std::ranges::move(PI_Library_EnumeratePhotosAndVideos(run, listing, category), std::back_inserter(songs));
    PI_Library_EnumerateSongs(run, songs);
    PI_Library_EnumeratePlaylists(run, listing.playlists);
}

void PI_Library_CompleteEnumeration(Enumeration& run)
{
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_CompleteEnumeration");
    run.BeginPhase("PROGRESS_CLEANUP", "", 0);
    run.Write([](AssetLibrary& library) { library.FinishUpdateFromDevice(); });
}

} // namespace

void PI_Library_EnumerateAssets(Enumeration& run)
{
    // A camera roll holds what was shot or saved as a movie; a file of sound alone there waits for the next full
    // update.
    if (run.IsCameraRollOnly())
        PI_Library_EnumeratePhotosAndVideos(run, List(run), kCameraRoll);
    else
        EnumerateEverything(run);
    PI_Library_CompleteEnumeration(run);
}

} // namespace LibraryModel
