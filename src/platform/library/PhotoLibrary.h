#pragma once

#include "platform/library/PhotoItem.h"
#include "platform/media/Error.h"

#include <functional>

namespace Platform {

/// The answer to a look-up. A URL of something else than a photo or video of the library, such as a song or a shipped
/// file, gives neither an item nor an error.
struct PhotoLookup {
    std::optional<PhotoItem> item;
    std::optional<AV::Error> error;
};

/// Opens no file. Any thread.
PhotoLookup AssetForURL(const std::string& url);

/// Runs on the main queue, with the new item's URL or else an error.
using SaveCompletion = std::function<void(const std::string& url, const std::optional<AV::Error>& error)>;

/// Whether the file is a movie that the library would list.
bool CanSaveMovieToCameraRoll(const std::string& path);

/// These two save in the background under a new name; the item appears whole or not at all. The movie is copied, and
/// must stay in place until the completion runs.
void SaveMovieToCameraRoll(const std::string& path, SaveCompletion completion);
void SavePhotoToCameraRoll(AV::Bitmap photo, SaveCompletion completion);

} // namespace Platform
