#include "platform/media/MediaTest.h"

#include "base/File.h"
#include "platform/media/StillImage.h"

#include <tiffio.h>

#include <cstring>
#include <fstream>
#include <random>
#include <thread>

namespace AV {
namespace {

struct TiffKind {
    const char* name;
    uint16_t photometric;
    uint16_t bits;
    uint16_t samples;
    uint16_t extraKind = 0;    ///< Of a last sample beyond the colours; none where there is no such sample.
    uint32_t rowsPerStrip = 0; ///< Or one strip for the whole picture where 0.
    uint16_t planes = PLANARCONFIG_CONTIG;
    uint16_t compression = COMPRESSION_ADOBE_DEFLATE;
};

/// Samples that change across the picture, alpha among them.
void WriteTiff(const std::string& path, const TiffKind& kind, int width, int height)
{
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), TIFFClose);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, kind.samples);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, kind.bits);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, kind.planes);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, kind.compression);
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, kind.rowsPerStrip ? kind.rowsPerStrip : uint32_t(height));
    if (kind.extraKind)
        TIFFSetField(tiff.get(), TIFFTAG_EXTRASAMPLES, uint16_t(1), &kind.extraKind);

    const int planes = kind.planes == PLANARCONFIG_CONTIG ? 1 : kind.samples;
    const int perPixel = kind.samples / planes;
    const size_t bytes = kind.bits / 8;
    if (kind.bits == 1) {
        // Black and white, a pixel a bit, the first the highest.
        std::vector<uint8_t> row(size_t(width + 7) / 8);
        for (int y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < width; ++x)
                row[size_t(x) / 8] |= uint8_t(((x / 3 + y / 2) % 3 == 0) << (7 - x % 8));
            TIFFWriteScanline(tiff.get(), row.data(), uint32_t(y), 0);
        }
        return;
    }
    std::vector<uint8_t> row(size_t(width) * size_t(perPixel) * bytes);
    for (int plane = 0; plane < planes; ++plane) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int at = 0; at < perPixel; ++at) {
                    const int sample = plane + at;
                    const bool isAlpha = kind.extraKind && sample == kind.samples - 1;
                    // Premultiplied colours stay within their alpha.
                    const unsigned alpha = 40000 + unsigned(x * 25535 / (width - 1));
                    const unsigned colour = unsigned((x * 3 + y * 5 + sample * 7919) % 256) * 257;
                    unsigned value = isAlpha                                    ? alpha
                                     : kind.extraKind == EXTRASAMPLE_ASSOCALPHA ? colour * alpha / 65535
                                                                                : colour;
                    if (kind.bits == 8)
                        value >>= 8;
                    std::memcpy(&row[(size_t(x) * size_t(perPixel) + size_t(at)) * bytes], &value, bytes);
                }
            }
            TIFFWriteScanline(tiff.get(), row.data(), uint32_t(y), uint16_t(plane));
        }
    }
}

/// The library's own conversion of the whole picture, premultiplied, as ours is.
Picture Whole(const std::string& path)
{
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "r"), TIFFClose);
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    std::vector<uint32_t> pixels(size_t(width) * height);
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, pixels.data(), ORIENTATION_TOPLEFT, 0))
        return {};
    return Picture::FromRGBA(pixels.data(), int(width), int(height), ptrdiff_t(width) * 4);
}

using TiffReadingTest = MediaTest;

TEST_F(TiffReadingTest, EveryUsualKindIsReadAsTheLibraryConvertsIt)
{
    constexpr TiffKind kKinds[] = {
        {"grey", PHOTOMETRIC_MINISBLACK, 8, 1},
        {"grey16", PHOTOMETRIC_MINISBLACK, 16, 1, 0, 7},
        {"greyalpha", PHOTOMETRIC_MINISBLACK, 8, 2, EXTRASAMPLE_ASSOCALPHA},
        {"rgb16", PHOTOMETRIC_RGB, 16, 3},
        {"rgbextra", PHOTOMETRIC_RGB, 8, 4, EXTRASAMPLE_UNSPECIFIED},
        {"rgbstraight", PHOTOMETRIC_RGB, 8, 4, EXTRASAMPLE_UNASSALPHA, 5},
        {"rgbpremultiplied16", PHOTOMETRIC_RGB, 16, 4, EXTRASAMPLE_ASSOCALPHA},
        {"rgbplanes", PHOTOMETRIC_RGB, 8, 3, 0, 4, PLANARCONFIG_SEPARATE},
        {"whiteisnought", PHOTOMETRIC_MINISWHITE, 8, 1},
        {"bilevel", PHOTOMETRIC_MINISBLACK, 1, 1, 0, 7},
        {"fax", PHOTOMETRIC_MINISWHITE, 1, 1, 0, 0, PLANARCONFIG_CONTIG, COMPRESSION_CCITTFAX4},
    };
    for (const TiffKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = Path(std::string(kind.name) + ".tif");
        WriteTiff(path, kind, 48, 30);
        const Picture whole = Whole(path);
        ASSERT_EQ(whole.width, 48);
        EXPECT_TRUE(PicturesMatch(ToPicture(ReadImage(path)), whole, 1));
    }
}

/// Overwrites the compressed bytes of every strip whose rows all lie above `first` or below `last`.
void DamageStripsOutside(const std::string& path, int first, int last)
{
    std::string file = *Base::ReadFile(path);
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "r"), TIFFClose);
    uint32_t height = 0, rowsPerStrip = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // Planes stored apart have strips of their own, one plane after the other.
    const uint32_t stripsPerPlane = (height + rowsPerStrip - 1) / rowsPerStrip;
    for (uint32_t strip = 0; strip < TIFFNumberOfStrips(tiff.get()); ++strip) {
        const int top = int(strip % stripsPerPlane * rowsPerStrip);
        if (top > last || top + int(rowsPerStrip) <= first)
            std::fill_n(file.begin() + ptrdiff_t(TIFFGetStrileOffset(tiff.get(), strip)),
                        TIFFGetStrileByteCount(tiff.get(), strip), '\xff');
    }
    std::ofstream(path, std::ios::binary) << file;
}

TEST_F(TiffReadingTest, AnIconOfATallPictureReadsOnlyTheRowsItShows)
{
    // Read a row at a time, and a band of strips at a time by the library.
    constexpr TiffKind kKinds[] = {
        {"grey", PHOTOMETRIC_MINISBLACK, 8, 1, 0, 4},
        {"bilevel", PHOTOMETRIC_MINISBLACK, 1, 1, 0, 4},
        {"rgbplanes", PHOTOMETRIC_RGB, 8, 3, 0, 4, PLANARCONFIG_SEPARATE},
    };
    // The middle 40 rows, from row 131, make the icon unscaled.
    constexpr int kWidth = 40, kHeight = 303, kTop = (kHeight - kWidth) / 2;
    for (const TiffKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = Path(std::string(kind.name) + ".tif");
        WriteTiff(path, kind, kWidth, kHeight);
        const Picture whole = Whole(path);
        DamageStripsOutside(path, kTop, kTop + kWidth - 1);
        ASSERT_TRUE(ReadImage(path).IsEmpty());

        const Picture icon = ToPicture(ReadImage(path, {kWidth, kWidth}, ImageFit::Cover));
        ASSERT_EQ(icon.width, kWidth);
        Picture middle = Picture::Filled(kWidth, kWidth, {});
        for (int y = 0; y < kWidth; ++y) {
            for (int x = 0; x < kWidth; ++x)
                middle.At(x, y) = whole.At(x, kTop + y);
        }
        EXPECT_TRUE(PicturesMatch(icon, middle, 1));
    }
}

TEST_F(TiffReadingTest, AnIconOfAWidePictureIsItsMiddle)
{
    constexpr TiffKind kKinds[] = {
        {"fax", PHOTOMETRIC_MINISWHITE, 1, 1, 0, 0, PLANARCONFIG_CONTIG, COMPRESSION_CCITTFAX4},
        {"rgb16", PHOTOMETRIC_RGB, 16, 3},
    };
    // The middle 40 columns, from column 130.
    constexpr int kWidth = 301, kHeight = 40, kLeft = (kWidth - kHeight) / 2;
    for (const TiffKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = Path(std::string(kind.name) + ".tif");
        WriteTiff(path, kind, kWidth, kHeight);
        const Picture whole = Whole(path);
        const Picture icon = ToPicture(ReadImage(path, {kHeight, kHeight}, ImageFit::Cover));
        ASSERT_EQ(icon.width, kHeight);
        Picture middle = Picture::Filled(kHeight, kHeight, {});
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kHeight; ++x)
                middle.At(x, y) = whole.At(kLeft + x, y);
        }
        EXPECT_TRUE(PicturesMatch(icon, middle, 1));
    }
}

/// A fax of 32 x 3000 pixels, one strip of these codes.
void WriteFax(const std::string& path, std::vector<uint8_t> codes)
{
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), TIFFClose);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, uint32_t(32));
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, uint32_t(3000));
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, uint16_t(1));
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, uint32_t(3000));
    TIFFWriteRawStrip(tiff.get(), 0, codes.data(), tmsize_t(codes.size()));
}

/// The compressed bytes of a grey strip of `width` x `height` pixels of nought, as the library writes them.
std::string CompressedStrip(const std::string& path, uint32_t width, uint32_t height)
{
    {
        const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), TIFFClose);
        TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, height);
        std::vector<uint8_t> pixels(size_t(width) * height);
        TIFFWriteEncodedStrip(tiff.get(), 0, pixels.data(), tmsize_t(pixels.size()));
    }
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "r"), TIFFClose);
    std::string data(size_t(TIFFGetStrileByteCount(tiff.get(), 0)), '\0');
    TIFFReadRawStrip(tiff.get(), 0, data.data(), tmsize_t(data.size()));
    return data;
}

/// A grey picture whose strips, or tiles where `tileSide` is not nought, all name the same compressed `data`: a
/// little-endian file laid out by hand, as no writer would.
std::string SharingTiff(uint32_t width, uint32_t height, uint32_t rowsPerStrip, uint32_t tileSide,
                        const std::string& data)
{
    const auto word = [](std::string& bytes, uint32_t value, int length) {
        for (int at = 0; at < length; ++at)
            bytes += char(value >> (8 * at));
    };
    const uint32_t across = tileSide ? (width + tileSide - 1) / tileSide : 1;
    const uint32_t down = tileSide ? (height + tileSide - 1) / tileSide : (height + rowsPerStrip - 1) / rowsPerStrip;
    const uint32_t units = across * down;
    struct Entry {
        uint16_t tag, type;
        uint32_t value; ///< Where the entry holds one.
    };
    constexpr uint16_t kShort = 3, kLong = 4, kStrips = 273, kTiles = 324;
    std::vector<Entry> entries = {{256, kLong, width},
                                  {257, kLong, height},
                                  {258, kShort, 8},
                                  {259, kShort, COMPRESSION_ADOBE_DEFLATE},
                                  {262, kShort, PHOTOMETRIC_MINISBLACK}};
    if (tileSide)
        entries.insert(entries.end(), {{277, kShort, 1}, {322, kLong, tileSide}, {323, kLong, tileSide}});
    else
        entries.insert(entries.end(), {{277, kShort, 1}, {278, kLong, rowsPerStrip}});

    // The header, the directory, the data, and the offsets and the counts of the strips or tiles.
    const uint16_t first = tileSide ? kTiles : kStrips;
    const size_t count = entries.size() + 2;
    const auto dataAt = uint32_t(8 + 2 + 12 * count + 4);
    const auto offsetsAt = uint32_t(dataAt + data.size());
    entries.push_back({first, kLong, offsetsAt});
    entries.push_back({uint16_t(tileSide ? kTiles + 1 : 279), kLong, uint32_t(offsetsAt + 4 * units)});
    std::ranges::sort(entries, {}, &Entry::tag);
    std::string file("II*\0", 4);
    word(file, 8, 4);
    word(file, uint32_t(count), 2);
    for (const Entry& entry : entries) {
        const bool isArray = entry.tag == first || entry.tag == first + (tileSide ? 1 : 6);
        word(file, entry.tag, 2);
        word(file, entry.type, 2);
        word(file, isArray ? units : 1, 4);
        word(file, entry.value, 4);
    }
    word(file, 0, 4);
    file += data;
    file.reserve(file.size() + 8 * size_t(units));
    for (uint32_t unit = 0; unit < units; ++unit)
        word(file, dataAt, 4);
    for (uint32_t unit = 0; unit < units; ++unit)
        word(file, uint32_t(data.size()), 4);
    return file;
}

TEST_F(TiffReadingTest, StripsThatNameTheSameBytesAreDamaged)
{
    // 8 KB that declare 40000 x 40000 pixels in 625 strips, each decoded in turn.
    const std::string file = SharingTiff(40000, 40000, 64, 0, CompressedStrip(Path("strip.tif"), 40000, 64));
    Error error;
    EXPECT_TRUE(ReadImage(_folder.Write("shared.tif", file), {180, 180}, ImageFit::Cover, &error).IsEmpty());
    EXPECT_EQ(error.description, "“shared.tif” is damaged or in a format that cannot be read.");
}

TEST_F(TiffReadingTest, TheDirectoryOfTheTilesTakesItsShareOfTheMemory)
{
    // 112 MB that declare 60000 x 60000 pixels in 14 million tiles, whose directory is 225 MB as the library holds it.
    const std::string path =
        _folder.Write("tiles.tif", SharingTiff(60000, 60000, 0, 16, CompressedStrip(Path("tile.tif"), 16, 16)));
    EXPECT_EQ(ProbeImage(path)->size, (PixelSize{60000, 60000}));
    PeakGrowth();
    std::vector<std::jthread> readers;
    for (int reader = 0; reader < 3; ++reader)
        readers.emplace_back([&] { EXPECT_TRUE(ReadImage(path, {180, 180}, ImageFit::Cover).IsEmpty()); });
    readers.clear();
#if !defined(__SANITIZE_THREAD__)
    // Read in turn, as the memory that photos share allows.
    EXPECT_LT(PeakGrowth(), 400 << 20);
#endif
}

TEST_F(TiffReadingTest, DataThatTheLibraryCannotDecodeIsDamaged)
{
    // Random bytes: the library finds codes that are none after a few rows, and would go on. Ten bytes of the
    // shortest code, a row the same as the one before, end after 80 rows, and the library would make up the rest.
    std::mt19937 random(1);
    std::vector<uint8_t> noise(2000);
    for (uint8_t& code : noise)
        code = uint8_t(random());
    const std::pair<const char*, std::vector<uint8_t>> kFaxes[] = {{"noise.tif", noise},
                                                                   {"short.tif", std::vector<uint8_t>(10, 0xff)}};
    for (const auto& [name, codes] : kFaxes) {
        WriteFax(Path(name), codes);
        for (const auto& [size, fit] :
             {std::pair{PixelSize{180, 180}, ImageFit::Cover}, {{1920, 1080}, ImageFit::Fit}}) {
            SCOPED_TRACE(name);
            Error error;
            EXPECT_TRUE(ReadImage(Path(name), size, fit, &error).IsEmpty());
            EXPECT_EQ(error.description, std::string("“") + name + "” is damaged or in a format that cannot be read.");
        }
    }
    // Enough of it for every row is a white page.
    WriteFax(Path("white.tif"), std::vector<uint8_t>(375, 0xff));
    const Picture white = ToPicture(ReadImage(Path("white.tif"), {180, 180}, ImageFit::Cover));
    ASSERT_EQ(white.width, 180);
    EXPECT_TRUE(IsNear(white.At(90, 90), kWhite, 0));
}

} // namespace
} // namespace AV
