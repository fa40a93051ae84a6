#pragma once

#include "model/library/IAsset.h"

#include <memory>
#include <string>

namespace LibraryModel {

/// What the photo and video pass makes of a file.
struct Reading {
    std::shared_ptr<IAsset> asset; ///< Empty when the file holds no picture.
    bool isSong = false;           ///< It holds only sound, and is left to the songs.
};

/// Judged by the name alone.
AssetType TypeOfFile(const std::string& path);

/// The record of a photo or video, icon and all, without its groups. Runs on any thread.
Reading ReadPhotoOrVideo(const std::string& path);

} // namespace LibraryModel
