#include "app/browser/AlbumData.h"

using namespace LibraryModel;

std::span<const AlbumData> AlbumData::all()
{
    using enum AlbumCategory;
    // clang-format off
    static constexpr AlbumData albums[] = {
        {atVideo,       All,          "VIDEO_ALBUM",           "VIDEO_ALBUM"},
        {atVideo,       Events,       "VIDEO_EVENTS_ALBUM",    "EVENTS_CATEGORY",        "Event"},
        {atVideo,       Albums,       "VIDEO_ALBUMS_ALBUM",    "ALBUMS_CATEGORY",        "Album"},
        {atPhoto,       All,          "PHOTO_ALBUM",           "PHOTO_ALBUM"},
        {atPhoto,       Events,       "PHOTO_EVENTS_ALBUM",    "EVENTS_CATEGORY",        "Event"},
        {atPhoto,       Albums,       "PHOTO_ALBUMS_ALBUM",    "ALBUMS_CATEGORY",        "Album"},
        {atPhoto,       Faces,        "PHOTO_FACES_ALBUM",     "FACES_CATEGORY",         "Faces"},
        {atAudio,       Songs,        "AUDIO_ALBUM",           "SONGS_CATEGORY",         "Songs", "Songs"},
        {atAudio,       Artists,      "AUDIO_ARTISTS_ALBUM",   "ARTISTS_CATEGORY",       "Artist"},
        {atAudio,       AudioAlbums,  "AUDIO_ALBUMS_ALBUM",    "ALBUMS_CATEGORY",        "Album"},
        {atAudio,       Playlists,    "AUDIO_PLAYLISTS_ALBUM", "PLAYLISTS_CATEGORY",     "Playlist"},
        {atAudio,       SoundEffects, "AUDIO_EFFECTS_ALBUM",   "SOUND_EFFECTS_CATEGORY", "Sound Effects"},
        {atVTransition, All,          "TRANSITION_ALBUM"},
        {atMontage,     All,          "MONTAGE_ALBUM"},
        {atTitle,       All,          "TITLE_ALBUM"},
    };
    // clang-format on
    return albums;
}
