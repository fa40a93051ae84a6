#pragma once

#include <string>
#include <vector>

// What fills the asset library. Each runs on the library queue, and returns early when its run is stopped.

namespace LibraryModel {

class Enumeration;

/// The device check: measures the user's folders and calls `FinishDeviceCheck`.
void PI_Library_CountDeviceAssets(Enumeration& run);

/// An update: the shipped content, photos and videos, songs and playlists, or else the camera roll alone. Ends by
/// calling `FinishUpdateFromDevice`.
void PI_Library_EnumerateAssets(Enumeration& run);

/// The blank video, transitions, titles, montages, presets and sound effects.
void PI_Library_EnumerateContentAssets(Enumeration& run);

void PI_Library_EnumerateSongs(Enumeration& run, const std::vector<std::string>& paths);
void PI_Library_EnumeratePlaylists(Enumeration& run, const std::vector<std::string>& paths);

} // namespace LibraryModel
