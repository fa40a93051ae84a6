#pragma once

#include "model/library/IAsset.h"

#include <span>

/// The browser's own numbers for the categories of a tab.
enum class AlbumCategory { All, Events, Albums, Faces, Songs, SoundEffects, Artists, AudioAlbums, Playlists };

/// What one album shows: a whole asset type, a category of the library, or one group of it.
struct AlbumData {
    LibraryModel::AssetType assetType;
    AlbumCategory category;
    const char* name;              ///< A key of the string table.
    const char* categoryName = ""; ///< The key of its button's title.
    const char* libCategoryName = nullptr;
    const char* libGroupName = nullptr;

    /// A tab's button leads to its root album; every other album has a category button.
    bool isRoot() const { return category == AlbumCategory::All || category == AlbumCategory::Songs; }

    /// Tab by tab, each starting with its root.
    static std::span<const AlbumData> all();
};
