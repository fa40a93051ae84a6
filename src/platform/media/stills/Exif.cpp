#include "platform/media/stills/Exif.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace AV {
namespace {

using namespace std::string_view_literals;

enum Tag : uint16_t {
    LatitudeSide = 0x0001,
    Latitude = 0x0002,
    LongitudeSide = 0x0003,
    Longitude = 0x0004,
    Orientation = 0x0112,
    ChangeDate = 0x0132,
    ExifDirectory = 0x8769,
    GpsDirectory = 0x8825,
    OriginalDate = 0x9003,
    OriginalUtcOffset = 0x9011,
};

/// Bytes from outside: whatever lies beyond their end reads as zero or as empty.
struct Bytes {
    std::span<const uint8_t> data;
    bool isBigEndian = true;

    std::span<const uint8_t> Slice(size_t at, size_t length) const
    {
        return at > data.size() ? data.first(0) : data.subspan(at, std::min(length, data.size() - at));
    }

    std::string_view Text(size_t at, size_t length) const
    {
        const auto slice = Slice(at, length);
        return {reinterpret_cast<const char*>(slice.data()), slice.size()};
    }

    size_t Number(size_t at, size_t length) const
    {
        size_t number = 0;
        for (size_t index = 0; at + length <= data.size() && index < length; ++index)
            number = number << 8 | data[at + (isBigEndian ? index : length - 1 - index)];
        return number;
    }
};

/// One table of tagged values in a TIFF block.
struct Directory {
    Bytes bytes;
    size_t start = 0;

    /// Where the value of a tag, or the pointer to it, lies; beyond the end for a missing tag.
    size_t Field(Tag tag) const
    {
        constexpr size_t kEntrySize = 12;
        const size_t count = start == 0 ? 0 : bytes.Number(start, 2);
        for (size_t entry = start + 2; entry < start + 2 + count * kEntrySize; entry += kEntrySize) {
            if (bytes.Number(entry, 2) == tag)
                return entry + 8;
        }
        return bytes.data.size();
    }

    size_t Pointer(Tag tag) const { return bytes.Number(Field(tag), 4); }
    Directory Child(Tag tag) const { return {bytes, Pointer(tag)}; }

    QString Text(Tag tag, size_t length) const
    {
        const std::string_view text = Pointer(tag) == 0 ? ""sv : bytes.Text(Pointer(tag), length);
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }

    /// Degrees, minutes and seconds, as three fractions. Not finite when missing or blank.
    double Degrees(Tag tag, Tag side, std::string_view negativeSide) const
    {
        const size_t at = Pointer(tag);
        const auto part = [&](size_t index) {
            const size_t denominator = at == 0 ? 0 : bytes.Number(at + 8 * index + 4, 4);
            return denominator == 0 ? NAN : double(bytes.Number(at + 8 * index, 4)) / double(denominator);
        };
        return (part(0) + part(1) / 60 + part(2) / 3600) * (bytes.Text(Field(side), 1) == negativeSide ? -1 : 1);
    }
};

/// Without an offset from UTC, the camera's clock is taken for local time.
std::optional<int64_t> DateOf(const Directory& main)
{
    constexpr size_t kDateLength = "2000:01:01 00:00:00"sv.size();
    const Directory exif = main.Child(ExifDirectory);
    QString text = exif.Text(OriginalDate, kDateLength);
    if (text.isEmpty())
        text = main.Text(ChangeDate, kDateLength);
    if (text.size() != kDateLength)
        return std::nullopt;

    text[4] = text[7] = u'-';
    QDateTime date = QDateTime::fromString(text + exif.Text(OriginalUtcOffset, "+00:00"sv.size()), Qt::ISODate);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    return date.isValid() ? std::optional<int64_t>(date.toSecsSinceEpoch()) : std::nullopt;
}

std::optional<Location> LocationOf(const Directory& main)
{
    const Directory gps = main.Child(GpsDirectory);
    const Location place{gps.Degrees(Latitude, LatitudeSide, "S"), gps.Degrees(Longitude, LongitudeSide, "W")};
    return std::abs(place.latitude) <= 90 && std::abs(place.longitude) <= 180 ? std::optional(place) : std::nullopt;
}

constexpr std::string_view kExifPrefix = "Exif\0\0"sv;

std::span<const uint8_t> BlockInJpeg(const Bytes& file)
{
    constexpr size_t kApplication1 = 0xFFE1;
    constexpr size_t kStartOfScan = 0xFFDA;
    for (size_t at = 2; file.Number(at, 1) == 0xFF && file.Number(at, 2) != kStartOfScan;
         at += 2 + file.Number(at + 2, 2)) {
        if (file.Number(at, 2) == kApplication1 && file.Text(at + 4, kExifPrefix.size()) == kExifPrefix)
            return file.Slice(at + 4, file.Number(at + 2, 2));
    }
    return {};
}

/// Files put eXIf before the picture data, and the walk stops there: the picture data comes in many small chunks,
/// and walking all their headers would read the whole file.
std::span<const uint8_t> BlockInPng(const Bytes& file)
{
    for (size_t at = 8; at < file.data.size() && file.Text(at + 4, 4) != "IDAT"; at += 12 + file.Number(at, 4)) {
        if (file.Text(at + 4, 4) == "eXIf")
            return file.Slice(at + 8, file.Number(at, 4));
    }
    return {};
}

std::span<const uint8_t> BlockInWebp(const Bytes& file)
{
    for (size_t at = 12; at < file.data.size(); at += 8 + (file.Number(at + 4, 4) + 1) / 2 * 2) {
        if (file.Text(at, 4) == "EXIF")
            return file.Slice(at + 8, file.Number(at + 4, 4));
    }
    return {};
}

} // namespace

Exif Exif::Parse(std::span<const uint8_t> block)
{
    Bytes bytes{block};
    if (bytes.Text(0, kExifPrefix.size()) == kExifPrefix)
        bytes.data = block.subspan(kExifPrefix.size());
    bytes.isBigEndian = bytes.Text(0, 2) == "MM";
    constexpr size_t kClassicTiff = 42;
    if ((!bytes.isBigEndian && bytes.Text(0, 2) != "II") || bytes.Number(2, 2) != kClassicTiff)
        return {};

    const Directory main{bytes, bytes.Number(4, 4)};
    Exif exif;
    if (const size_t orientation = bytes.Number(main.Field(Orientation), 2); orientation >= 1 && orientation <= 8)
        exif.orientation = int(orientation);
    exif.tags.created = DateOf(main);
    exif.tags.location = LocationOf(main);
    return exif;
}

Exif Exif::OfFile(std::span<const uint8_t> file)
{
    const Bytes bytes{file};
    if (bytes.Text(0, 2) == "\xFF\xD8")
        return Parse(BlockInJpeg(bytes));
    if (bytes.Text(1, 3) == "PNG")
        return Parse(BlockInPng(bytes));
    if (bytes.Text(8, 4) == "WEBP")
        return Parse(BlockInWebp({file, false}));
    return Parse(file);
}

} // namespace AV
