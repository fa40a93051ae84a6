#include "base/Log.h"
#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"
#include "model/library/Enumerators.h"
#include "model/library/LibraryProgress.h"
#include "model/library/PhotoReading.h"
#include "model/library/SlowPhotos.h"
#include "platform/library/FolderListing.h"
#include "platform/library/MediaFolders.h"
#include "platform/library/PhotoItem.h"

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

/// Where a pass puts what it adds. The browser shows the camera roll among the albums.
SlowPhotos::Membership MembershipIn(const Category& category, const std::string& group)
{
    return {category.name, category.groupTypes == gtSavedPhotos ? "Album" : category.name, group};
}

/// A group is registered by its first photo and by its first video, whose icons become its posters.
void AddToGroup(AssetLibrary& library, const std::shared_ptr<IAsset>& asset, const SlowPhotos::Membership& membership)
{
    asset->SetKeyValue(membership.key, membership.group);
    asset->SetKeyValue(membership.shownUnder, membership.group);

    library.AddGroup(asset->GetAssetType(), membership.shownUnder, membership.group, asset->GetIconData());
    if (library.AddAsset(asset))
        ++g_Library_ProgressCount;
    else
        PI_LOG(AREA_PI, LOG_WARN, " - FAILED TO ADD: %s (%s)", asset->GetURL().c_str(), asset->GetTitle().c_str());
}

std::vector<SlowPhotos::Photo> NotHanded(const Category& category, const std::vector<Member>& members,
                                         const std::vector<bool>& isHanded)
{
    std::vector<SlowPhotos::Photo> photos;
    for (size_t index = 0; index < members.size(); ++index) {
        if (!isHanded[index])
            photos.push_back(
                {index, LibraryURLForPath(members[index].path), MembershipIn(category, members[index].group)});
    }
    return photos;
}

/// Answers the members that hold only sound. The photos that are slow for their size are read on a lane of their
/// own, and left to join the catalogue after the update.
std::vector<std::string> AddMembers(Enumeration& run, const Category& category, const std::vector<Member>& members,
                                    SlowPhotos& slowPhotos)
{
    std::vector<Member> newMembers;
    for (const Member& member : members) {
        if (!run.HasAssetForURL(LibraryURLForPath(member.path)))
            newMembers.push_back(member);
    }
    const auto knownCount = static_cast<int>(members.size() - newMembers.size());
    run.Write([knownCount](AssetLibrary&) { g_Library_ProgressCount += knownCount; });

    // The readings may outlast the pass, on the slow lane.
    auto paths = std::make_shared<std::vector<std::string>>();
    for (const Member& member : newMembers)
        paths->push_back(member.path);
    auto readings = std::make_unique<SlowPhotos::Readings>(
        paths->size(), [paths](size_t index) { return ReadPhotoOrVideo(paths->at(index)); },
        [paths](size_t index) { return PhotoItem(paths->at(index)).IsSlowToRead(); });
    std::vector<std::string> songs;
    std::vector<bool> isHanded(newMembers.size());
    while (!run.IsStopRequested() && !readings->AreOnlySlowLeft()) {
        const auto [index, reading] = readings->Next();
        isHanded[index] = true;
        const Member& member = newMembers[index];
        if (reading.isSong)
            songs.push_back(member.path);
        if (const std::shared_ptr<IAsset> asset = reading.asset) {
            run.Write([=, membership = MembershipIn(category, member.group)](AssetLibrary& library) {
                AddToGroup(library, asset, membership);
            });
        }
    }

    // Also a stopped pass leaves its readings to the slow lane, so that this queue never waits for a slow read.
    const auto slow =
        run.IsStopRequested() ? std::vector<SlowPhotos::Photo>() : NotHanded(category, newMembers, isHanded);
    slowPhotos.Keep(std::move(readings), slow);
    return songs;
}

void TagMembers(Enumeration& run, const Category& category, const std::vector<Member>& members, SlowPhotos& slowPhotos)
{
    std::set<std::pair<AssetType, std::string>> registered;
    for (const Member& member : members) {
        const std::string url = LibraryURLForPath(member.path);
        if (!run.HasAssetForURL(url)) {
            if (slowPhotos.AddMembership(url, {category.name, category.name, member.group}))
                run.Write([](AssetLibrary&) { ++g_Library_ProgressCount; });
            continue;
        }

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
                                                             const Category& category, SlowPhotos& slowPhotos)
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
        return AddMembers(run, category, members, slowPhotos);
    TagMembers(run, category, members, slowPhotos);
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

void EnumerateEverything(Enumeration& run, SlowPhotos& slowPhotos)
{
    PI_Library_EnumerateContentAssets(run);
    if (run.IsStopRequested())
        return;

    const FolderListing listing = List(run);
    std::vector<std::string> songs = listing.musicItems;
    for (const Category& category : kCategories)
        std::ranges::move(PI_Library_EnumeratePhotosAndVideos(run, listing, category, slowPhotos),
                          std::back_inserter(songs));
    PI_Library_EnumerateSongs(run, songs);
    PI_Library_EnumeratePlaylists(run, listing.playlists);
}

/// The update ends here; its slow photos join the catalogue after it.
void PI_Library_CompleteEnumeration(Enumeration& run, SlowPhotos slowPhotos)
{
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_CompleteEnumeration");
    run.BeginPhase("PROGRESS_CLEANUP", "", 0);
    run.Write([urls = slowPhotos.URLs()](AssetLibrary& library) {
        library.ExpectLatePhotos(urls);
        library.FinishUpdateFromDevice();
    });
    run.ReadLater([run = run.shared_from_this(), slow = std::make_shared<SlowPhotos>(std::move(slowPhotos))] {
        slow->Join(*run);
    });
}

} // namespace

void PI_Library_EnumerateAssets(Enumeration& run)
{
    // A camera roll holds what was shot or saved as a movie; a file of sound alone there waits for the next full
    // update.
    SlowPhotos slowPhotos;
    if (run.IsCameraRollOnly())
        PI_Library_EnumeratePhotosAndVideos(run, List(run), kCameraRoll, slowPhotos);
    else
        EnumerateEverything(run, slowPhotos);
    PI_Library_CompleteEnumeration(run, std::move(slowPhotos));
}

} // namespace LibraryModel
