#include "platform/library/MusicItem.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "platform/library/FileTypes.h"
#include "platform/library/MediaFolders.h"
#include "platform/library/PhotoItem.h"
#include "platform/media/Errors.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/StillImage.h"

namespace Platform {

namespace {

MediaType TypeOfVideo(const AV::Tags& tags)
{
    // The numbers that MPEG-4 files use for their kind.
    enum Kind { TVShow = 10, Podcast = 21, Lecture = 23 };

    switch (tags.mediaKind) {
    case TVShow:
        return mtTVShow;
    case Podcast:
        return mtVideoPodcast;
    case Lecture:
        return mtLecture;
    default:
        return mtMovie;
    }
}

std::string TextUnlessZero(int number)
{
    return number > 0 ? std::to_string(number) : std::string();
}

} // namespace

std::optional<MusicItem> ReadMusicItem(const std::string& path)
{
    const auto info = AV::Probe(path);
    const bool isVideo = KindOfFile(path) == FileKind::Video && info->Track(AV::TrackKind::Video);
    if (!info->readable || !(isVideo || info->Track(AV::TrackKind::Audio))) {
        const AV::Error reason = info->readable ? AV::Errors::NoSound(path) : info->error;
        PI_LOG(AREA_PI, LOG_ERROR, "Skipping %s: it cannot be played: %s", path.c_str(), reason.description.c_str());
        return std::nullopt;
    }

    const AV::Tags& tags = info->tags;
    return MusicItem{
        .url = LibraryURLForPath(path),
        .mediaType = isVideo ? TypeOfVideo(tags) : mtMusic,
        .duration = info->duration.Seconds(),
        .title = tags.title.empty() ? Base::FileStem(path) : tags.title,
        .album = tags.album,
        .artist = tags.artist.empty() ? tags.albumArtist : tags.artist,
        .genre = tags.genre,
        .composer = tags.composer,
        .beatsPerMinute = TextUnlessZero(tags.beatsPerMinute),
        .trackNumber = TextUnlessZero(tags.trackNumber),
    };
}

std::vector<uint8_t> ReadArtwork(const std::string& path, int side)
{
    const AV::Bitmap cover = AV::DecodeImage(AV::ReadCoverArt(path), {side, side}, AV::ImageFit::Cover);
    return MakeIcon(cover.IsEmpty() ? PhotoItem(path).Thumbnail() : cover, side);
}

} // namespace Platform
