#include "platform/library/FileTypes.h"

#include "base/Paths.h"
#include "base/Text.h"

#include <algorithm>

namespace Platform {

namespace {

struct FileType {
    std::string_view extension;
    std::string_view identifier;
    FileKind kind;
};

/// The first row of an identifier has its preferred extension.
constexpr FileType kFileTypes[] = {
    {"jpg", "public.jpeg", FileKind::Photo},
    {"jpeg", "public.jpeg", FileKind::Photo},
    {"png", "public.png", FileKind::Photo},
    {"heic", "public.heic", FileKind::Photo},
    {"heif", "public.heif", FileKind::Photo},
    {"avif", "public.avif", FileKind::Photo},
    {"webp", "org.webmproject.webp", FileKind::Photo},
    {"gif", "com.compuserve.gif", FileKind::Photo},
    {"bmp", "com.microsoft.bmp", FileKind::Photo},
    {"tiff", "public.tiff", FileKind::Photo},
    {"tif", "public.tiff", FileKind::Photo},

    {"mov", "com.apple.quicktime-movie", FileKind::Video},
    {"mp4", "public.mpeg-4", FileKind::Video},
    {"m4v", "com.apple.m4v-video", FileKind::Video},
    {"3gp", "public.3gpp", FileKind::Video},
    {"3g2", "public.3gpp2", FileKind::Video},
    {"webm", "org.webmproject.webm", FileKind::Video},
    {"mkv", "org.matroska.mkv", FileKind::Video},
    {"avi", "public.avi", FileKind::Video},
    {"mpg", "public.mpeg", FileKind::Video},
    {"mpeg", "public.mpeg", FileKind::Video},
    {"mts", "public.avchd-mpeg-2-transport-stream", FileKind::Video},
    {"m2ts", "public.avchd-mpeg-2-transport-stream", FileKind::Video},
    {"ts", "public.mpeg-2-transport-stream", FileKind::Video},
    {"wmv", "com.microsoft.windows-media-wmv", FileKind::Video},
    {"ogv", "org.xiph.ogv", FileKind::Video},

    {"m4a", "com.apple.m4a-audio", FileKind::Sound},
    {"m4b", "public.mpeg-4-audio", FileKind::Sound},
    {"mp3", "public.mp3", FileKind::Sound},
    {"aac", "public.aac-audio", FileKind::Sound},
    {"wav", "com.microsoft.waveform-audio", FileKind::Sound},
    {"aiff", "public.aiff-audio", FileKind::Sound},
    {"aif", "public.aiff-audio", FileKind::Sound},
    {"caf", "com.apple.coreaudio-format", FileKind::Sound},
    {"flac", "org.xiph.flac", FileKind::Sound},
    {"ogg", "org.xiph.ogg-audio", FileKind::Sound},
    {"oga", "org.xiph.ogg-audio", FileKind::Sound},
    {"opus", "org.xiph.opus", FileKind::Sound},
    {"wma", "com.microsoft.windows-media-wma", FileKind::Sound},
    {"amr", "org.3gpp.adaptive-multi-rate-audio", FileKind::Sound},

    {"m3u", "public.m3u-playlist", FileKind::Playlist},
    {"m3u8", "public.m3u-playlist", FileKind::Playlist},
};

const FileType* FindType(std::string_view path)
{
    const std::string extension = Base::ToLower(Base::FileExtension(path));
    const auto* found = std::ranges::find(kFileTypes, std::string_view(extension), &FileType::extension);
    return found != std::end(kFileTypes) ? found : nullptr;
}

} // namespace

FileKind KindOfFile(std::string_view path)
{
    const FileType* type = FindType(path);
    return type ? type->kind : FileKind::Other;
}

std::string TypeIdentifierOfFile(std::string_view path)
{
    const FileType* type = FindType(path);
    return std::string(type ? type->identifier : "");
}

std::string PreferredExtension(std::string_view typeIdentifier)
{
    const auto* found = std::ranges::find(kFileTypes, typeIdentifier, &FileType::identifier);
    return std::string(found != std::end(kFileTypes) ? found->extension : "");
}

} // namespace Platform
