#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Error.h"
#include "platform/media/Tags.h"
#include "platform/media/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace AV {

enum class TrackKind { Video, Audio };

/// The shape of interleaved sound.
struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;
};

/// The main picture or the main sound of a file.
struct TrackInfo {
    TrackKind kind = TrackKind::Video;
    int id = 0; ///< The stream's index plus one.

    /// The picture's size in square pixels, before it is turned.
    PixelSize naturalSize;
    /// How far the picture is turned clockwise to stand upright: 0, 90, 180 or 270. Whatever else the
    /// file asks for (mirroring, odd angles, pixel aspect) is already applied to the decoded pictures.
    int rotation = 0;

    /// What `SoundReader` delivers: the file's rate, and at most two channels.
    SoundFormat sound;

    /// Where the track has material, from the file's origin: a sound may start after its picture or end before it.
    TimeRange extent;
    /// Whether the picture is read at the times that the file's tables give it, since FFmpeg's own put it early.
    bool isTimedByTables = false;

    PixelSize UprightSize() const;
    /// `rotation` as an exact map from the natural size onto the upright size; y points down.
    AffineTransform PreferredTransform() const;
    /// From the natural size onto `size`, upright.
    AffineTransform UprightTransform(PixelSize size) const;
};

/// What a movie or sound file holds. Photos are not movies: see `ProbeImage`.
struct MediaInfo {
    bool readable = false;
    Error error; ///< Why it is not readable.
    MediaTime duration;
    std::vector<TrackInfo> tracks; ///< In the file's order; at most one of each kind.
    Tags tags;
    bool hasCoverArt = false;

    /// The file's own timestamp, in seconds, of what the engine calls time 0.
    double origin = 0;

    /// Null when the file has no such track.
    const TrackInfo* Track(TrackKind kind) const;
};

/// Looks into a file, or remembers what it held while its size and date are unchanged. Never null.
/// Any thread.
std::shared_ptr<const MediaInfo> Probe(const std::string& url);

/// The picture embedded in a song, still encoded (see `DecodeImage`); empty when there is none.
std::vector<uint8_t> ReadCoverArt(const std::string& url);

} // namespace AV
