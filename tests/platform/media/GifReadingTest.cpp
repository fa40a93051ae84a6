#include "platform/media/MediaTest.h"

#include "platform/media/StillImage.h"

#include <QImageReader>

#include <functional>
#include <unordered_map>

namespace AV {
namespace {

/// The palette entry of each pixel of a frame.
using Entries = std::function<uint8_t(int x, int y)>;

struct GifFrameRecipe {
    int left = 0;
    int top = 0;
    PixelSize size{120, 88};
    Entries entries = [](int x, int y) { return uint8_t(x / 3 + y / 3 * 7); };
    bool isInterlaced = false;
    bool hasOwnColours = false; ///< Four entries of its own, in place of the file's 256.
    int transparent = -1;
};

struct GifRecipe {
    const char* name;
    PixelSize screen{120, 88};
    std::vector<GifFrameRecipe> frames = {{}};
    uint8_t background = 0;
};

void AppendWord(std::string& bytes, int value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

/// Compressed as writers do: each string that has been seen before is one code, and the table is cleared once it
/// holds the 4096 entries that codes of 12 bits can name. In blocks of up to 255 bytes, after the smallest code size.
std::string Compressed(const std::vector<uint8_t>& entries, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    std::unordered_map<int, int> table; // A code, then an entry after it, to the code of both.
    int width = minimumCodeSize + 1, next = clear + 2;
    std::string data;
    uint32_t bits = 0;
    int bitCount = 0;
    const auto put = [&](int code) {
        bits |= uint32_t(code) << bitCount;
        for (bitCount += width; bitCount >= 8; bitCount -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    put(clear);
    int prefix = entries.at(0);
    for (size_t at = 1; at < entries.size(); ++at) {
        const int key = prefix << 8 | entries[at];
        if (const auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        put(prefix);
        // The reader widens its codes as it makes the entry that this one adds.
        if (next == 1 << width && width < 12)
            ++width;
        if (next == 1 << 12) {
            put(clear);
            table.clear();
            width = minimumCodeSize + 1;
            next = clear + 2;
        } else {
            table[key] = next++;
        }
        prefix = entries[at];
    }
    put(prefix);
    if (next == 1 << width && width < 12)
        ++width;
    put(clear + 1);
    if (bitCount > 0)
        data += char(bits & 0xFF);

    std::string blocks(1, char(minimumCodeSize));
    for (size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

/// The rows of a frame in the order that they are stored: interlaced, every eighth from the first, then every eighth
/// from the fifth, every fourth from the third and every second from the second.
std::vector<int> RowOrder(const GifFrameRecipe& frame)
{
    std::vector<int> rows;
    const std::pair<int, int> passes[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& [first, step] : passes) {
        for (int y = frame.isInterlaced ? first : 0; y < frame.size.height; y += frame.isInterlaced ? step : 1)
            rows.push_back(y);
        if (!frame.isInterlaced)
            break;
    }
    return rows;
}

/// A palette of 256 entries, each of a colour of its own, and another of four.
std::string EncodedGif(const GifRecipe& recipe)
{
    std::string bytes = "GIF89a";
    AppendWord(bytes, recipe.screen.width);
    AppendWord(bytes, recipe.screen.height);
    bytes += "\xF7";
    bytes += char(recipe.background);
    bytes += '\0';
    for (int entry = 0; entry < 256; ++entry)
        bytes += {char(entry), char(255 - entry), char(entry * 7)};
    for (const GifFrameRecipe& frame : recipe.frames) {
        if (frame.transparent >= 0)
            bytes += std::string("\x21\xF9\x04\x01\x0A\0", 6) + char(frame.transparent) + '\0';
        bytes += ',';
        AppendWord(bytes, frame.left);
        AppendWord(bytes, frame.top);
        AppendWord(bytes, frame.size.width);
        AppendWord(bytes, frame.size.height);
        bytes += char((frame.isInterlaced ? 0x40 : 0) | (frame.hasOwnColours ? 0x81 : 0));
        if (frame.hasOwnColours)
            bytes += std::string("\xFF\xFF\0\0\x80\0\x20\x20\x20\xF0\xF0\xF0", 12);
        std::vector<uint8_t> entries;
        for (const int y : RowOrder(frame)) {
            for (int x = 0; x < frame.size.width; ++x)
                entries.push_back(frame.hasOwnColours ? frame.entries(x, y) % 4 : frame.entries(x, y));
        }
        bytes += Compressed(entries, frame.hasOwnColours ? 2 : 8);
    }
    return bytes + ';';
}

/// The first frame as the toolkit's own reader gives it.
Picture ReadByToolkit(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path), "gif");
    const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888);
    return Picture::FromRGBA(image.constBits(), image.width(), image.height(), image.bytesPerLine());
}

using GifReadingTest = MediaTest;

TEST_F(GifReadingTest, TheFirstFrameIsReadOnItsCanvasAsTheToolkitReadsIt)
{
    const auto bands = [](int, int y) { return uint8_t(y / 10 * 40); };
    const GifRecipe kRecipes[] = {
        {"plain"},
        {"interlaced", {120, 88}, {{.isInterlaced = true}}},
        {"offset", {160, 120}, {{.left = 20, .top = 32, .size = {100, 60}}}, 3},
        {"clear", {160, 120}, {{.left = 40, .top = 20, .size = {80, 80}, .isInterlaced = true, .transparent = 40}}},
        {"past the canvas", {120, 88}, {{.left = 40, .top = 32, .size = {100, 80}}}},
        {"animated", {120, 88}, {{.hasOwnColours = true}, {.size = {40, 40}}}},
        {"long strings", {400, 300}, {{.size = {400, 300}, .entries = bands}}},
    };
    for (const GifRecipe& recipe : kRecipes) {
        SCOPED_TRACE(recipe.name);
        const std::string path = _folder.Write(std::string(recipe.name) + ".gif", EncodedGif(recipe));
        EXPECT_EQ(ProbeImage(path)->size, recipe.screen);
        const Picture whole = ReadByToolkit(path);
        ASSERT_EQ(whole.width, recipe.screen.width);
        for (const int times : {1, 4}) {
            SCOPED_TRACE(times);
            const PixelSize size{recipe.screen.width / times, recipe.screen.height / times};
            EXPECT_TRUE(PicturesMatch(ToPicture(ReadImage(path, size, ImageFit::Fit)), Shrunk(whole, times), 1));
        }
    }
}

TEST_F(GifReadingTest, AFrameCutPastHalfIsShownWithWhatItHas)
{
    constexpr Pixel kBackground{0, 255, 0};
    for (const bool isInterlaced : {false, true}) {
        SCOPED_TRACE(isInterlaced);
        const std::string file = EncodedGif({"whole", {120, 88}, {{.isInterlaced = isInterlaced}}});
        const Picture whole = ReadByToolkit(_folder.Write("whole.gif", file));
        const std::string path = _folder.Write("cut.gif", file.substr(0, file.size() * 9 / 10));
        const Picture cut = ToPicture(ReadImage(path));
        ASSERT_EQ(cut.width, 120);
        EXPECT_EQ(cut.At(60, 10), whole.At(60, 10));
        EXPECT_EQ(cut.At(60, 60), whole.At(60, 60));
        // The rows of the last pass that are missing are shown as the row above; those at the bottom of a frame in
        // order as the canvas.
        EXPECT_EQ(cut.At(60, 86), isInterlaced ? whole.At(60, 86) : kBackground);
        EXPECT_EQ(cut.At(60, 87), isInterlaced ? whole.At(60, 86) : kBackground);

        Error error;
        EXPECT_TRUE(
            ReadImage(_folder.Write("third.gif", file.substr(0, file.size() * 4 / 10)), {}, {}, &error).IsEmpty());
        EXPECT_THAT(error.description, testing::HasSubstr("is damaged"));
    }
}

TEST_F(GifReadingTest, AScreenFarLargerThanItsFrameIsTheFramesSize)
{
    // The screen is 11,000 pixels square; its frame of 2 x 2 pixels all there is.
    const std::string path = _folder.Write(
        "screen.gif",
        EncodedGif({"screen", {11000, 11000}, {{.size = {2, 2}, .entries = [](int, int) { return uint8_t(200); }}}}));
    EXPECT_EQ(ProbeImage(path)->size, (PixelSize{2, 2}));
    const Picture picture = ToPicture(ReadImage(path, {180, 180}, ImageFit::Cover));
    ASSERT_EQ(picture.width, 180);
    EXPECT_EQ(picture.At(90, 90), (Pixel{200, 55, 120}));
}

TEST_F(GifReadingTest, AFrameTakesTheMemoryAndTimeOfItsDataAlone)
{
    // A few bytes that declare 768 x 65535 pixels or more, and a picture of 12 million that is all there.
    const std::string screen("GIF89a\x00\x03\xff\xff\x80\0\0\0\0\0\xff\xff\xff", 19);
    const std::string cases[] = {
        _folder.Write("one code.gif", screen + std::string("\x2c\0\0\0\0\x00\x03\xff\xff\0\x02\x02\x4c\x01\0\x3b", 16)),
        _folder.Write("no data.gif", screen + std::string("\x2c\0\0\0\0\x00\x03\xff\xff\0\x02\0\x3b", 13)),
        _folder.Write("cut.gif", screen + std::string("\x2c\0\0\0\0\x00\x03\xff\xff\0\x02", 11)),
        _folder.Write("no frame.gif",
                      std::string("GIF89a\x00\x04\x00\x00\x34\x35\0\x2c\0\0\0\0\0\0\0\xc3\x1a\x2f", 24)),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        PeakGrowth();
        Error error;
        EXPECT_TRUE(ReadImage(path, {180, 180}, ImageFit::Cover, &error).IsEmpty());
        EXPECT_THAT(error.description, testing::HasSubstr("is damaged"));
        EXPECT_LT(PeakGrowth(), 4 << 20);
    }

    const auto bands = [](int, int y) { return uint8_t(y / 100 * 8); };
    const std::string path =
        _folder.Write("large.gif", EncodedGif({"large", {4000, 3000}, {{.size = {4000, 3000}, .entries = bands}}}));
    PeakGrowth();
    const Picture picture = ToPicture(ReadImage(path, {640, 640}, ImageFit::Fit));
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's shadow of every byte written is resident as well, so the other builds measure the bound.
    EXPECT_LT(PeakGrowth(), 16 << 20);
#endif
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    EXPECT_EQ(picture.At(320, 0), (Pixel{0, 255, 0}));
    EXPECT_EQ(picture.At(320, 479), (Pixel{232, 23, 88}));
}

} // namespace
} // namespace AV
