#include "platform/library/Exif.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace Platform {

namespace {

using namespace std::string_view_literals;

enum Tag : uint16_t {
    LatitudeSide = 1,
    Latitude = 2,
    LongitudeSide = 3,
    Longitude = 4,
    Orientation = 0x0112,
    PhotoDirectory = 0x8769,
    PlaceDirectory = 0x8825,
    DateTaken = 0x9003,
};

/// The TIFF structure that holds the entries. Whatever lies outside it reads as zero or empty.
class TiffBlock {
public:
    explicit TiffBlock(std::string_view bytes)
        : _bytes(bytes)
        , _isBigEndian(bytes.starts_with("MM"))
    {
    }

    uint32_t Number(size_t offset, size_t size) const
    {
        const std::string_view bytes = Text(offset, size);
        uint32_t value = 0;
        for (size_t i = 0; i < bytes.size(); ++i)
            value = value << 8 | static_cast<uint8_t>(bytes[_isBigEndian ? i : size - 1 - i]);
        return value;
    }

    std::string_view Text(size_t offset, size_t size) const
    {
        return offset != 0 && offset + size <= _bytes.size() ? _bytes.substr(offset, size) : std::string_view();
    }

    /// The offset of an entry's four value bytes; 0 when the directory has no such entry.
    size_t Find(size_t directory, Tag tag) const
    {
        constexpr size_t kEntrySize = 12;
        constexpr size_t kValueOffset = 8;
        const size_t count = Number(directory, 2);
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = directory + 2 + i * kEntrySize;
            if (Number(entry, 2) == tag)
                return entry + kValueOffset;
        }
        return 0;
    }

    /// The offset that an entry holds in place of a value too long for it.
    size_t Follow(size_t directory, Tag tag) const { return Number(Find(directory, tag), 4); }

private:
    std::string_view _bytes;
    bool _isBigEndian;
};

/// Cameras write their local time.
std::optional<std::time_t> ReadDate(const TiffBlock& tiff, size_t directory)
{
    const std::string text(tiff.Text(tiff.Follow(directory, DateTaken), "2000:01:01 00:00:00"sv.size()));
    std::tm time{};
    if (!strptime(text.c_str(), "%Y:%m:%d %H:%M:%S", &time))
        return std::nullopt;
    time.tm_isdst = -1;
    return std::mktime(&time);
}

/// Degrees, minutes and seconds, each a fraction. Not finite when they are missing.
double ReadAngle(const TiffBlock& tiff, size_t directory, Tag angle, Tag side)
{
    const size_t offset = tiff.Follow(directory, angle);
    const auto fraction = [&](size_t index) {
        const uint32_t denominator = tiff.Number(offset + 8 * index + 4, 4);
        return offset && denominator ? static_cast<double>(tiff.Number(offset + 8 * index, 4)) / denominator : NAN;
    };
    const double degrees = fraction(0) + fraction(1) / 60 + fraction(2) / 3600;
    const std::string_view letter = tiff.Text(tiff.Find(directory, side), 1);
    return letter == "S" || letter == "W" ? -degrees : degrees;
}

Exif Parse(const TiffBlock& tiff)
{
    const size_t root = tiff.Number(4, 4);

    Exif exif;
    if (const uint32_t orientation = tiff.Number(tiff.Find(root, Orientation), 2); orientation >= 1 && orientation <= 8)
        exif.orientation = static_cast<int>(orientation);
    exif.date = ReadDate(tiff, tiff.Follow(root, PhotoDirectory));

    const size_t directory = tiff.Follow(root, PlaceDirectory);
    const Place place{ReadAngle(tiff, directory, Latitude, LatitudeSide),
                      ReadAngle(tiff, directory, Longitude, LongitudeSide)};
    if (std::isfinite(place.latitude) && std::isfinite(place.longitude))
        exif.place = place;
    return exif;
}

} // namespace

Exif ReadExif(const std::string& path)
{
    constexpr size_t kHeadSize = 96 * 1024;
    std::string head(kHeadSize, '\0');
    std::ifstream file(path, std::ios::binary);
    head.resize(file.read(head.data(), kHeadSize).gcount());

    // Cameras put the block near the start of the file, behind the same marker in JPEG and HEIC.
    constexpr size_t kMarkerSize = "Exif\0\0"sv.size();
    const size_t marker = std::min(head.find("Exif\0\0MM\0*"sv), head.find("Exif\0\0II*\0"sv));
    if (marker == std::string::npos)
        return {};
    return Parse(TiffBlock(std::string_view(head).substr(marker + kMarkerSize)));
}

} // namespace Platform
