#pragma once

#include "support/app/Application.h"

namespace Support {

/// A first start that catalogues the shipped content, the videos "beach.mp4" and "upright.mov", "photo.jpg" and
/// "song.m4a".
Launch HolidayLaunch(UI::Window::Device device = UI::Window::Device::Tablet);

/// A project of the two videos with a dissolve between them, the photo, a title and a montage, over the song.
Studio::Project MakeHolidayProject(Application& app);

/// The catalogue's entry for a file of the media folder.
AssetHandle LibraryAsset(const Application& app, const std::string& fileName);

} // namespace Support
