#include "platform/media/MediaTest.h"

#include "base/File.h"
#include "platform/media/StillImage.h"

#include <QColorSpace>
#include <QImageReader>

#include <cstdio>

#include <jpeglib.h>

namespace AV {
namespace {

struct JpegKind {
    const char* name;
    J_COLOR_SPACE stored = JCS_YCbCr;
    int chromaStep = 2; ///< 2 for colour of half the resolution each way, 1 for the full.
    bool isProgressive = false;
    bool isArithmetic = false;
    bool hasScanPerComponent = false;
    bool isWide = false; ///< Of the wider gamut, with its colour profile.
    int restartRows = 0; ///< Rows of blocks between restart markers, as cameras write them; none where nought.
    std::span<const jpeg_scan_info> script = {}; ///< The scans of a progressive picture, where not the library's own.
    int quality = 95;
};

/// A picture of colours that change across it and a finer pattern over them, in any of the format's kinds. Inks are
/// stored as the common programs store them, running the other way from the format's.
std::string EncodedJpeg(const JpegKind& kind, int width, int height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &bytes, &length);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = kind.stored == JCS_GRAYSCALE ? 1
                            : kind.stored == JCS_UNKNOWN ? 2
                            : kind.stored == JCS_CMYK    ? 4
                                                         : 3;
    info.in_color_space = kind.stored == JCS_YCbCr ? JCS_RGB : kind.stored;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kind.quality, TRUE);
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = kind.chromaStep;
    info.arith_code = kind.isArithmetic;
    info.restart_in_rows = kind.restartRows;
    if (kind.isProgressive)
        jpeg_simple_progression(&info);
    const jpeg_scan_info scans[] = {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
    if (kind.hasScanPerComponent) {
        info.scan_info = scans;
        info.num_scans = 3;
    }
    if (!kind.script.empty()) {
        info.scan_info = kind.script.data();
        info.num_scans = int(kind.script.size());
    }
    jpeg_start_compress(&info, TRUE);
    if (kind.isWide) {
        const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(profile.data()), unsigned(profile.size()));
    }
    std::vector<JSAMPLE> row(size_t(width) * size_t(info.input_components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const int pattern = ((x / 3 + y / 3) % 2) * 24;
            const int samples[] = {40 + 180 * x / width + pattern, 60 + 150 * y / height, 200 - 120 * x / width,
                                   255 - pattern};
            for (int channel = 0; channel < info.input_components; ++channel)
                row[size_t(x * info.input_components + channel)] = JSAMPLE(samples[channel]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(bytes), length);
    std::free(bytes);
    return file;
}

/// Where each marker segment of the file's header begins, up to the first scan's data.
struct Segment {
    size_t at;
    uint8_t marker;
    size_t length; ///< From `at`, the marker included.
};

std::vector<Segment> SegmentsOf(const std::string& file)
{
    constexpr uint8_t kScan = 0xDA;
    std::vector<Segment> segments;
    for (size_t at = 2; at + 4 <= file.size();) {
        const size_t length = 2 + (size_t(uint8_t(file[at + 2])) << 8 | uint8_t(file[at + 3]));
        segments.push_back({at, uint8_t(file[at + 1]), length});
        if (segments.back().marker == kScan)
            break;
        at += length;
    }
    return segments;
}

/// The file with another size in its frame header.
std::string WithFrameSize(std::string file, int width, int height)
{
    for (const Segment& segment : SegmentsOf(file)) {
        if (segment.marker >= 0xC0 && segment.marker <= 0xCB && segment.marker != 0xC4 && segment.marker != 0xC8) {
            const char size[] = {char(height >> 8), char(height), char(width >> 8), char(width)};
            file.replace(segment.at + 5, 4, size, 4);
        }
    }
    return file;
}

/// The first part of the file, up to `fraction` of the data that follows its first scan's header.
std::string CutInFirstScan(const std::string& file, double fraction)
{
    const Segment scan = SegmentsOf(file).back();
    const size_t data = scan.at + scan.length;
    return file.substr(0, data + size_t(fraction * double(file.size() - data)));
}

/// Where the data of each restart segment of the first scan begins, the first segment's included, and where the last
/// ends.
std::vector<size_t> RestartSegmentsOf(const std::string& file)
{
    const Segment scan = SegmentsOf(file).back();
    std::vector<size_t> starts{scan.at + scan.length};
    for (size_t at = starts.front(); at + 1 < file.size(); ++at) {
        const auto marker = uint8_t(file[at + 1]);
        if (file[at] != '\xFF' || marker == 0)
            continue;
        if (marker < 0xD0 || marker > 0xD7) {
            starts.push_back(at);
            break;
        }
        starts.push_back(at + 2);
    }
    return starts;
}

/// The file with every byte of its first scan's data replaced by `count` restart markers.
std::string WithOnlyRestartMarkers(const std::string& file, int count)
{
    const Segment scan = SegmentsOf(file).back();
    std::string markers;
    for (int marker = 0; marker < count; ++marker)
        markers += {'\xFF', char(0xD0 + marker % 8)};
    return file.substr(0, scan.at + scan.length) + markers + "\xFF\xD9";
}

/// The file with a frame header of another kind, and samples of `bits` where it is not nought.
std::string WithFrameKind(std::string file, uint8_t marker, int bits = 0)
{
    for (const Segment& segment : SegmentsOf(file)) {
        if (segment.marker == 0xC0) {
            file[segment.at + 1] = char(marker);
            if (bits)
                file[segment.at + 4] = char(bits);
        }
    }
    return file;
}

/// Where each scan's header begins and its data ends, in the order of the file.
std::vector<std::pair<size_t, size_t>> ScansOf(const std::string& file)
{
    std::vector<std::pair<size_t, size_t>> scans;
    for (size_t at = file.find("\xFF\xDA"); at != std::string::npos; at = file.find("\xFF\xDA", scans.back().second)) {
        size_t end = at + 2 + (size_t(uint8_t(file[at + 2])) << 8 | uint8_t(file[at + 3]));
        for (; end + 1 < file.size(); ++end) {
            const auto next = uint8_t(file[end + 1]);
            if (uint8_t(file[end]) == 0xFF && next != 0 && (next < 0xD0 || next > 0xD7))
                break;
        }
        scans.emplace_back(at, end);
    }
    return scans;
}

/// The file with its second scan in the place of its first, which follows the tables that lay between them, and the
/// same without its second scan.
std::pair<std::string, std::string> WithSecondScanFirst(const std::string& file)
{
    const std::vector<std::pair<size_t, size_t>> scans = ScansOf(file);
    const auto part = [&](size_t from, size_t to) { return file.substr(from, to - from); };
    const auto [first, firstEnd] = scans.at(0);
    const auto [second, secondEnd] = scans.at(1);
    const std::string tables = part(firstEnd, second), rest = file.substr(secondEnd);
    return {part(0, first) + part(second, secondEnd) + tables + part(first, firstEnd) + rest,
            part(0, first) + tables + part(first, firstEnd) + rest};
}

/// As Qt's reader decodes it, at its size or at a whole fraction of it, in sRGB.
Picture AsQtReads(const std::string& path, PixelSize size = {})
{
    QImageReader reader(QString::fromStdString(path));
    if (!size.IsEmpty())
        reader.setScaledSize({size.width, size.height});
    QImage image = reader.read();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.colorSpace().isValid())
        image.convertToColorSpace(QColorSpace::SRgb);
    return Picture::FromBGRA(image.constBits(), image.width(), image.height(), image.bytesPerLine());
}

using JpegReadingTest = MediaTest;
using testing::HasSubstr;

TEST_F(JpegReadingTest, EveryKindIsReadAsQtsReaderReadsIt)
{
    constexpr JpegKind kKinds[] = {
        {"420"},
        {"444", JCS_YCbCr, 1},
        {"progressive", JCS_YCbCr, 2, true},
        {"scan per component", JCS_YCbCr, 1, false, false, true},
        {"grey", JCS_GRAYSCALE, 1},
        {"grey progressive", JCS_GRAYSCALE, 1, true},
        {"inks", JCS_CMYK, 1},
        {"inks progressive", JCS_CMYK, 1, true},
        {"wide", JCS_YCbCr, 2, false, false, false, true},
        {"arithmetic", JCS_YCbCr, 2, false, true},
        {"arithmetic progressive", JCS_YCbCr, 2, true, true},
    };
    constexpr PixelSize kStored{240, 176};
    for (const JpegKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path =
            _folder.Write(std::string(kind.name) + ".jpg", EncodedJpeg(kind, kStored.width, kStored.height));
        EXPECT_EQ(ProbeImage(path)->size, kStored);
        // Whole, and decoded at a quarter and at an eighth of its size by the library, as Qt's reader asks it to.
        for (const int times : {1, 4, 8}) {
            SCOPED_TRACE(times);
            const PixelSize size{kStored.width / times, kStored.height / times};
            const Picture picture = ToPicture(ReadImage(path, size));
            ASSERT_EQ(picture.width, size.width);
            EXPECT_TRUE(PicturesMatch(picture, AsQtReads(path, size), 1));
        }
    }
}

TEST_F(JpegReadingTest, APhotoCutShortIsShownAsFarAsItGoes)
{
    const std::string whole = EncodedJpeg({"420"}, 240, 176);
    const Picture expected = ToPicture(DecodeImage({reinterpret_cast<const uint8_t*>(whole.data()), whole.size()}));

    const Picture cut = ToPicture(ReadImage(_folder.Write("cut.jpg", CutInFirstScan(whole, 0.75))));
    ASSERT_EQ(cut.width, 240);
    EXPECT_TRUE(IsNear(cut.At(120, 20), expected.At(120, 20), 0));
    // The blocks that the file no longer holds are of no colour, as the library makes them up.
    EXPECT_TRUE(IsNear(cut.At(120, 170), {128, 128, 128}, 1));

    // A progressive photo cut after its first scan is a coarse picture.
    const std::string progressive = EncodedJpeg({"progressive", JCS_YCbCr, 2, true}, 240, 176);
    const std::vector<Segment> segments = SegmentsOf(progressive);
    const size_t secondScan = progressive.find("\xFF\xDA", segments.back().at + 2);
    const Picture coarse = ToPicture(ReadImage(_folder.Write("coarse.jpg", progressive.substr(0, secondScan))));
    ASSERT_EQ(coarse.width, 240);
    EXPECT_TRUE(IsNear(coarse.At(120, 170), expected.At(120, 170), 16));
}

TEST_F(JpegReadingTest, DamagedDataIsShownWithTheBandThatItSpoils)
{
    // A band of blocks between restart markers, as cameras write them, in the upper half of the picture.
    const std::string whole = EncodedJpeg({.name = "camera", .restartRows = 1}, 240, 176);
    const Picture expected = ToPicture(DecodeImage({reinterpret_cast<const uint8_t*>(whole.data()), whole.size()}));
    const std::vector<size_t> segments = RestartSegmentsOf(whole);
    ASSERT_EQ(segments.size(), 12u);
    const size_t middle = (segments[2] + segments[3]) / 2;
    std::string marked = whole;
    marked.replace(middle, 2, "\xFF\x99");
    const std::pair<const char*, std::string> cases[] = {
        {"a marker within the data", marked},
        {"a band cut short", whole.substr(0, middle) + whole.substr(segments[3] - 2)},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        const Picture shown = ToPicture(ReadImage(_folder.Write("damaged.jpg", file)));
        ASSERT_EQ(shown.width, 240);
        // The bands above and below it are as they were; only its own lower part is made up.
        for (const int y : {8, 20, 60, 170})
            EXPECT_TRUE(IsNear(shown.At(120, y), expected.At(120, y), 0)) << y;
    }
}

TEST_F(JpegReadingTest, AProgressivePhotoIsReadAsFarAsItsPassesOverTheBlocksGo)
{
    // Coarse DC coefficients, refined only at the end, after AC scans that pass over every block more often than an
    // encoder does.
    std::vector<jpeg_scan_info> script{{1, {0}, 0, 0, 0, 3}};
    for (int first = 1; first <= 61; first += 3)
        script.push_back({1, {0}, first, first + 2, 0, 0});
    for (int bit = 3; bit >= 1; --bit)
        script.push_back({1, {0}, 0, 0, bit, bit - 1});
    constexpr PixelSize kStored{256, 192}, kEighth{32, 24};
    const JpegKind kinds[] = {{.name = "one scan", .stored = JCS_GRAYSCALE, .chromaStep = 1, .quality = 50},
                              {.name = "many scans",
                               .stored = JCS_GRAYSCALE,
                               .chromaStep = 1,
                               .isProgressive = true,
                               .script = script,
                               .quality = 50}};
    const std::string baseline = _folder.Write("baseline.jpg", EncodedJpeg(kinds[0], kStored.width, kStored.height));
    const std::string scans = _folder.Write("scans.jpg", EncodedJpeg(kinds[1], kStored.width, kStored.height));

    // An eighth is made of the DC coefficients alone, which are read whole.
    EXPECT_TRUE(PicturesMatch(ToPicture(ReadImage(scans, kEighth)), ToPicture(ReadImage(baseline, kEighth)), 0));

    // The whole picture is shown without the scans past the passes allowed, its refinements among them.
    testing::internal::CaptureStderr();
    const Picture whole = ToPicture(ReadImage(scans));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("shown without scan 17 and those after it: 13056 blocks of scans, more than the 16 "
                                   "passes over its 768 blocks"));
    ASSERT_EQ(whole.width, kStored.width);
    EXPECT_FALSE(PicturesMatch(whole, ToPicture(ReadImage(baseline)), 4));
}

TEST_F(JpegReadingTest, AScanThatTheLibraryRefusesIsLeftOutAtEverySize)
{
    // The first scan of AC coefficients before the scan of DC coefficients, and before the table that it is coded
    // with, which the library refuses. No pixel of an eighth is made from it.
    const std::string file = EncodedJpeg({"progressive", JCS_YCbCr, 2, true}, 240, 176);
    const auto [moved, without] = WithSecondScanFirst(file);
    const std::string path = _folder.Write("moved.jpg", moved), expected = _folder.Write("without.jpg", without);
    ASSERT_TRUE(AsQtReads(path).pixels.empty());
    for (const int times : {1, 2, 8}) {
        SCOPED_TRACE(times);
        const PixelSize size{240 / times, 176 / times};
        Error error;
        const Picture picture = ToPicture(ReadImage(path, size, ImageFit::Shrink, &error));
        ASSERT_EQ(picture.width, size.width) << error.description;
        EXPECT_TRUE(PicturesMatch(picture, AsQtReads(expected, size), 1));
    }

    // Four scans after the first that the library refuses for their bit positions: past the first two that are left
    // out, the picture is the one of the scans before the next.
    std::string refusing = file;
    const std::vector<std::pair<size_t, size_t>> scans = ScansOf(file);
    for (size_t index = 1; index <= 4; ++index) {
        const size_t at = scans[index].first, count = uint8_t(file[at + 4]);
        refusing[at + 7 + 2 * count] = char(14);
    }
    const std::string first = file.substr(0, scans[1].first) + file.substr(scans.back().second);
    testing::internal::CaptureStderr();
    const Picture picture = ToPicture(ReadImage(_folder.Write("refusing.jpg", refusing)));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("shown without scan 2, which the library cannot read, and without those after it"));
    EXPECT_TRUE(PicturesMatch(picture, AsQtReads(_folder.Write("first.jpg", first)), 1));
}

TEST_F(JpegReadingTest, APhotoIsSlowToDecodeByTheWorkOfItsIcon)
{
    // 81 megapixels in a few hundred bytes. The icon of the progressive one is made from its scans of DC coefficients
    // alone; the one of a single scan decodes every coefficient.
    constexpr PixelSize kIcon{180, 180};
    const auto write = [&](const char* name, bool isProgressive) {
        const JpegKind kind{.name = name, .stored = JCS_GRAYSCALE, .chromaStep = 1, .isProgressive = isProgressive};
        return _folder.Write(std::string(name) + ".jpg", WithFrameSize(EncodedJpeg(kind, 16, 16), 9000, 9000));
    };
    EXPECT_FALSE(IsSlowToDecode(write("progressive", true), kIcon, ImageFit::Cover));
    EXPECT_TRUE(IsSlowToDecode(write("one scan", false), kIcon, ImageFit::Cover));
}

TEST_F(JpegReadingTest, AnArithmeticPhotoOfTwelveMegapixelsIsShown)
{
    const std::string file = EncodedJpeg({.name = "arithmetic", .isArithmetic = true}, 4000, 3000);
    const Picture picture = ToPicture(ReadImage(_folder.Write("arithmetic.jpg", file), {500, 375}));
    ASSERT_EQ(picture.width, 500);
    EXPECT_TRUE(PicturesMatch(picture, AsQtReads(Path("arithmetic.jpg"), {500, 375}), 1));
}

TEST_F(JpegReadingTest, SaysWhyAPhotoIsRefused)
{
    const std::string small = EncodedJpeg({"420"}, 16, 16);
    const std::string photo = EncodedJpeg({"420"}, 240, 176);
    // A progressive frame of 55398 x 65496 pixels, found after bytes that are not a marker, whose coefficients would
    // take 21 GB.
    const std::string hugeProgressive = std::string(
        "\xff\xd8\xff\xe0\x00\x10\x4a\x10\x10\x10\x10\x10\x10\xff\xd8\xd8\x66\x10\x10\x10\x10\xff\xc2\x00\x11\x08\xff"
        "\xd8\xd8\x66\x03\x01\x11\x00\x02\x11\x01\x03\x11\xff\xc4\x00\x02\xff\xda\x00\x0c\x03\x01\x20\x02\x10\x03\x10"
        "\x00\x00\x00\xa2\x00",
        59);
    const std::pair<std::string, const char*> cases[] = {
        {_folder.Write("huge.jpg", CutInFirstScan(WithFrameSize(small, 65500, 65500), 0.05)),
         "“huge.jpg” is damaged or in a format that cannot be read."},
        {_folder.Write("third.jpg", CutInFirstScan(photo, 0.3)),
         "“third.jpg” is damaged or in a format that cannot be read."},
        {_folder.Write("header.jpg", photo.substr(0, SegmentsOf(photo).back().at + 12)),
         "“header.jpg” is damaged or in a format that cannot be read."},
        // Restart markers in place of every block's data, each of two bytes that hold no coded bit.
        {_folder.Write(
             "markers.jpg",
             WithOnlyRestartMarkers(
                 WithFrameSize(EncodedJpeg({.name = "camera", .restartRows = 1}, 16, 16), 2048, 2048), 128 * 128 - 1)),
         "“markers.jpg” is damaged or in a format that cannot be read."},
        {_folder.Write("progressive.jpg", hugeProgressive), "“progressive.jpg” is too large to be read."},
        {_folder.Write("arithmetic.jpg",
                       WithFrameSize(EncodedJpeg({"arithmetic", JCS_YCbCr, 2, false, true}, 16, 16), 40000, 40000)),
         "“arithmetic.jpg” is too large to be read."},
        {_folder.Write("eighteen.jpg",
                       WithFrameSize(EncodedJpeg({"arithmetic", JCS_YCbCr, 2, false, true}, 16, 16), 18000, 18000)),
         "“eighteen.jpg” is too large to be read."},
        {_folder.Write("two.jpg", EncodedJpeg({"two components", JCS_UNKNOWN, 1}, 16, 16)),
         "“two.jpg” is in a form that cannot be read."},
        {_folder.Write("twelve.jpg", WithFrameKind(small, 0xC1, 12)), "“twelve.jpg” is in a form that cannot be read."},
        {_folder.Write("lossless.jpg", WithFrameKind(small, 0xC3)), "“lossless.jpg” is in a form that cannot be read."},
    };
    for (const auto& [file, description] : cases) {
        SCOPED_TRACE(description);
        Error error;
        EXPECT_TRUE(ReadImage(file, {180, 180}, ImageFit::Cover, &error).IsEmpty());
        EXPECT_EQ(error.description, description);
    }
}

} // namespace
} // namespace AV
