#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Tags.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace Platform {

/// A photo or video of the user's library. It holds only the path: facts and pictures are read from the file on each
/// call, which is no work for the main thread. Pictures come upright, and are empty when the file is damaged.
class PhotoItem {
public:
    struct Facts {
        std::optional<double> duration; ///< In seconds; videos only.
        int orientation = 1;            ///< A photo's EXIF value, 1 to 8.
        int64_t date = 0;               ///< When it was taken, or else last changed, in seconds since 1970.
        std::optional<AV::Location> place;
    };

    explicit PhotoItem(std::string path);

    const std::string& Path() const { return _path; }
    std::string URL() const;
    bool IsVideo() const;
    /// A video file with sound and no picture, such as a voice recording saved as MPEG-4: a song, not a video.
    /// Opens the file.
    bool HoldsOnlySound() const;
    std::string TypeIdentifier() const;
    /// In bytes; -1 when the file cannot be opened.
    int64_t Size() const;
    Facts ReadFacts() const;
    /// Whether its icon takes far longer to read than its size would say. Opens the file.
    bool IsSlowToRead() const;

    /// The middle square as a small JPEG.
    std::vector<uint8_t> Icon() const;
    /// The whole picture, small. Empty once `stop` is requested: a photo's may take many seconds to read.
    AV::Bitmap Thumbnail(std::stop_token stop = {}) const;
    /// The whole picture, with enough pixels to fill a screen or a movie frame.
    AV::Bitmap FullScreenImage() const;

private:
    AV::Bitmap Picture(int longestSide, std::stop_token stop = {}) const;

    std::string _path;
};

/// The middle square of a picture as a JPEG of the given size; empty for an empty picture.
std::vector<uint8_t> MakeIcon(const AV::Bitmap& picture, int side);

} // namespace Platform
