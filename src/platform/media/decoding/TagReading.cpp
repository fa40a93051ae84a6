#include "platform/media/decoding/TagReading.h"

extern "C" {
#include <libavutil/parseutils.h>
}

#include <charconv>
#include <cmath>
#include <string_view>

namespace AV {
namespace {

/// Takes one signed number of degrees off the front of `text`.
std::optional<double> TakeDegrees(std::string_view& text, double limit)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double degrees = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), degrees);
    text.remove_prefix(size_t(end - text.data()));
    return failure == std::errc{} && std::abs(degrees) <= limit ? std::optional(degrees) : std::nullopt;
}

/// ISO 6709, as in "+48.8577+002.2950/".
std::optional<Location> ParseLocation(std::string_view text)
{
    const auto latitude = TakeDegrees(text, 90);
    const auto longitude = TakeDegrees(text, 180);
    return latitude && longitude ? std::optional(Location{*latitude, *longitude}) : std::nullopt;
}

std::optional<int64_t> ParseDate(const std::string& text)
{
    int64_t microseconds = 0;
    if (av_parse_time(&microseconds, text.c_str(), 0) < 0 || microseconds <= 0)
        return std::nullopt;
    return microseconds / AV_TIME_BASE;
}

} // namespace

Tags ReadTags(const AVFormatContext& file, const AVStream& mainStream)
{
    const auto text = [&](const char* key) -> std::string {
        const AVDictionaryEntry* entry = av_dict_get(file.metadata, key, nullptr, 0);
        if (!entry)
            entry = av_dict_get(mainStream.metadata, key, nullptr, 0);
        return entry ? entry->value : "";
    };

    const auto number = [&](const char* key) {
        const std::string digits = text(key);
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    };

    Tags tags;
    tags.title = text("title");
    tags.artist = text("artist");
    tags.albumArtist = text("album_artist");
    tags.album = text("album");
    tags.genre = text("genre");
    tags.composer = text("composer");
    tags.trackNumber = number("track");
    tags.beatsPerMinute = std::max({number("TBPM"), number("BPM"), number("tmpo")});
    tags.mediaKind = number("media_type");
    tags.created = ParseDate(text("creation_time"));
    tags.location = ParseLocation(text("location"));
    if (!tags.location)
        tags.location = ParseLocation(text("com.apple.quicktime.location.ISO6709"));
    return tags;
}

} // namespace AV
