#pragma once

#include <memory>
#include <string>

namespace LibraryModel {
class IAsset;
}

namespace TimelineModel {

class Media;

/// The shipped movie that stands beside a transition at either end of a track, and may last any time.
inline constexpr const char* kBlankVideoTitle = "BlankVideo.mov";

/// An asset for a picture that the library does not know, such as a template's placeholder.
std::shared_ptr<LibraryModel::IAsset> CreateStandAlonePhoto(std::string url);

} // namespace TimelineModel

// These open the media's source (its rendered movie, when it has one) on the caller's thread. None writes a row.

/// Reads the source's length, tracks and transform. False for other kinds of asset than can be played, and for an
/// unreadable source, which marks the media missing.
bool PI_FillMediaFromAsset(TimelineModel::Media& media);

/// Recomputes the transform for the fit mode. False for anything but videos and photos.
bool PI_AdjustMediaTransform(TimelineModel::Media& media);

/// Drops a render whose movie is gone, and marks a video or song missing whose source is.
void PI_CheckMedia(TimelineModel::Media& media);
