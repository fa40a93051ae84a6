#include "base/Log.h"
#include "model/library/Asset.h"
#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"
#include "model/library/Enumerators.h"
#include "model/library/LibraryProgress.h"
#include "platform/library/MusicItem.h"
#include "platform/library/Playlist.h"
#include "platform/library/ReadAhead.h"

namespace LibraryModel {

using namespace Platform;

namespace {

/// 75 points on a screen of two pixels to the point.
constexpr int kArtworkSide = 150;

const char* AlbumOfVideo(MediaType type)
{
    if (type & mtLecture)
        return "iTunes U";
    if (type & mtVideoPodcast)
        return "Podcasts";
    return type & mtTVShow ? "TV Shows" : "Movies";
}

void DescribeVideo(IAsset& asset, const MusicItem& item, const std::string& path)
{
    asset.SetAssetType(atVideo);
    asset.SetIconData(ReadArtwork(path, kArtworkSide));
    asset.SetKeyValue("Library", "Videos");
    asset.SetKeyValue("Album", AlbumOfVideo(item.mediaType));
}

void DescribeSong(IAsset& asset, const MusicItem& item)
{
    const std::pair<const char*, std::string> pairs[] = {
        {aaAudioType, std::to_string(item.mediaType)},
        {"Songs", "Songs"},
        {"Album", item.album},
        {"Artist", item.artist},
        {"Genre", item.genre},
        {"Composer", item.composer},
        {aaAudioBPM, item.beatsPerMinute},
        {aaAudioTrackNumber, item.trackNumber},
    };
    asset.SetAssetType(atAudio);
    for (const auto& [key, value] : pairs) {
        if (!value.empty())
            asset.SetKeyValue(key, value);
    }
}

/// Runs on any thread. Empty when the file cannot be played.
std::shared_ptr<IAsset> ReadAsset(const std::string& path)
{
    const std::optional<MusicItem> item = ReadMusicItem(path);
    if (!item)
        return nullptr;

    auto asset = std::make_shared<Asset>();
    asset->SetURL(item->url);
    asset->SetAssetSource(asDeviceLibrary);
    asset->SetTitle(item->title);
    asset->SetDuration(item->duration);
    if (item->mediaType & mtAnyVideo)
        DescribeVideo(*asset, *item, path);
    else
        DescribeSong(*asset, *item);
    return asset;
}

void AddWithGroups(AssetLibrary& library, const std::shared_ptr<IAsset>& asset)
{
    for (const char* category : {"Library", "Album", "Artist"}) {
        if (asset->HasKeyValue(category))
            library.AddGroup(asset->GetAssetType(), category, asset->GetKeyValue(category), asset->GetIconData());
    }
    if (library.AddAsset(asset))
        ++g_Library_ProgressCount;
    else
        PI_LOG(AREA_PI, LOG_WARN, " - FAILED TO ADD AUDIO: %s", asset->GetURL().c_str());
}

void AddPlaylist(AssetLibrary& library, const Playlist& playlist)
{
    library.AddGroup(atAudio, "Playlist", playlist.name);
    g_Library_ProgressTotal += static_cast<int>(playlist.songURLs.size());
    for (const std::string& url : playlist.songURLs) {
        library.AddKeyValueForAssetURL(url, atAudio, "Playlist", playlist.name);
        ++g_Library_ProgressCount;
    }
}

} // namespace

void PI_Library_EnumerateSongs(Enumeration& run, const std::vector<std::string>& paths)
{
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_EnumerateSongs");
    if (run.IsStopRequested())
        return;

    run.BeginPhase("PROGRESS_MUSIC", "", paths.size());
    ReadAhead<std::shared_ptr<IAsset>> assets(paths.size(), [&](size_t index) { return ReadAsset(paths[index]); });
    for (size_t i = 0; i < paths.size() && !run.IsStopRequested(); ++i) {
        const std::shared_ptr<IAsset> asset = assets.Next().item;
        if (asset && !run.HasAssetForURL(asset->GetURL()))
            run.Write([asset](AssetLibrary& library) { AddWithGroups(library, asset); });
    }
    PI_LOG(AREA_PI, LOG_INFO, " - finished with songs");
}

void PI_Library_EnumeratePlaylists(Enumeration& run, const std::vector<std::string>& paths)
{
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_EnumeratePlaylists");
    run.BeginPhase("PROGRESS_PLAYLISTS", "", 0);
    run.Write([](AssetLibrary& library) { library.AddCategory(atAudio, "Playlist"); });
    for (size_t i = 0; i < paths.size() && !run.IsStopRequested(); ++i) {
        if (const std::optional<Playlist> playlist = ReadPlaylist(paths[i]))
            run.Write([playlist](AssetLibrary& library) { AddPlaylist(library, *playlist); });
    }
    PI_LOG(AREA_PI, LOG_INFO, " - finished with playlists");
}

} // namespace LibraryModel
