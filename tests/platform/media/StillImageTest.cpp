#include "platform/media/MediaTest.h"

#include "base/File.h"
#include "platform/media/StillImage.h"

#include <QColorSpace>

#include <cstring>
#include <fstream>

#include <sys/resource.h>

namespace AV {
namespace {

using StillImageTest = MediaTest;

TEST_F(StillImageTest, EveryOrientationComesOutUpright)
{
    for (const char* name : {"a.jpg", "a.png", "a.webp", "a.tif"}) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(testing::Message() << name << " " << orientation);
            const std::string url = MakePhoto(Path(name), {.colour = kRed, .orientation = orientation});
            EXPECT_EQ(ProbeImage(url)->size, (PixelSize{160, 120}));
            EXPECT_EQ(ProbeImage(url)->orientation, orientation);
            const Picture picture = ToPicture(ReadImage(url, {40, 40}));
            ASSERT_EQ(picture.height, 30);
            EXPECT_TRUE(IsNear(picture.At(5, 5), kWhite, 4));
            EXPECT_TRUE(IsNear(picture.At(35, 5), kRed, 6));
            EXPECT_TRUE(IsNear(picture.At(5, 25), kRed, 6));
        }
    }
}

TEST_F(StillImageTest, FitsTheWantedSize)
{
    const std::string url = MakePhoto(Path("a.png"));
    const std::pair<ImageFit, PixelSize> cases[] = {{ImageFit::Shrink, {160, 120}},
                                                    {ImageFit::Fit, {200, 150}},
                                                    {ImageFit::Cover, {200, 200}},
                                                    {ImageFit::Stretch, {200, 200}}};
    for (const auto& [fit, size] : cases)
        EXPECT_EQ(ReadImage(url, {200, 200}, fit).GetSize(), size);

    // No size asked for is the photo's own, decoded whole: the mark's edge stays sharp.
    for (const char* name : {"a.jpg", "a.webp", "a.tif"}) {
        SCOPED_TRACE(name);
        const Picture whole = ToPicture(ReadImage(MakePhoto(Path(name), {.colour = kRed})));
        ASSERT_EQ(whole.width, 160);
        EXPECT_TRUE(IsNear(whole.At(78, 30), kWhite, 6));
        EXPECT_TRUE(IsNear(whole.At(81, 30), kRed, 6));
    }
}

TEST_F(StillImageTest, ReadsDateAndPlace)
{
    const Tags tags =
        ProbeImage(MakePhoto(Path("a.jpg"), {.date = "2020:05:17 10:30:00", .location = Location{-33.86, 151.21}}))
            ->tags;
    EXPECT_EQ(tags.created, 1589711400);
    ASSERT_TRUE(tags.location);
    EXPECT_DOUBLE_EQ(tags.location->latitude, -33.86);
    EXPECT_DOUBLE_EQ(tags.location->longitude, 151.21);
    EXPECT_FALSE(ProbeImage(MakePhoto(Path("b.jpg")))->tags.location);
}

TEST_F(StillImageTest, PngKeepsAlphaAndWebpIsRead)
{
    Bitmap glass({4, 4});
    glass.Fill(0x80400000);
    EXPECT_EQ(ToPicture(DecodeImage(EncodePng(glass))).At(1, 1), (Pixel{0x40, 0, 0, 0x80}));

    MakePhoto(Path("a.png"), {.colour = kBlue});
    RunFfmpeg({"-i", Path("a.png"), "-lossless", "1", Path("a.webp")});
    EXPECT_EQ(ToPicture(ReadImage(Path("a.webp"))).At(150, 100), kBlue);
}

TEST_F(StillImageTest, TiffKeepsItsColourProfile)
{
    // An orange of the wider gamut is a deeper orange in sRGB.
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const std::string url =
        MakePhoto(Path("wide.tif"), {.colour = {200, 80, 40}, .marked = false, .colourProfile = profile.toStdString()});
    EXPECT_TRUE(IsNear(ToPicture(ReadImage(url, {40, 40})).At(20, 15), {216, 69, 17}, 3));
}

TEST_F(StillImageTest, TilesStoredAsTheyAreAreRead)
{
    // The bottom and right tiles reach past the picture.
    const std::string url = MakePhoto(
        Path("tiled.tif"), {.width = 40, .height = 24, .colour = kBlue, .tileSide = 16, .isCompressed = false});
    const Picture picture = ToPicture(ReadImage(url, {40, 24}));
    ASSERT_EQ(picture.width, 40);
    EXPECT_TRUE(IsNear(picture.At(5, 5), kWhite, 2));
    EXPECT_TRUE(IsNear(picture.At(36, 20), kBlue, 2));
}

TEST_F(StillImageTest, SaysWhyItCannotRead)
{
    MakePhoto(Path("a.jpg"));
    Error error;
    EXPECT_FALSE(ProbeImage(_folder.Write("cut.jpg", Base::ReadFile(Path("a.jpg"))->substr(0, 100)), &error));
    EXPECT_THAT(error.description, testing::HasSubstr("“cut.jpg” is damaged"));
    EXPECT_TRUE(ReadImage(Path("gone.jpg"), {}, ImageFit::Fit, &error).IsEmpty());
    EXPECT_THAT(error.description, testing::HasSubstr("could not be found"));
}

TEST_F(StillImageTest, APhotoIsOpenedByTheBytesOfItsName)
{
    // "café" as older cameras and other systems write it, in Latin-1, which is no UTF-8.
    MakePhoto(Path("a.png"));
    const std::string path = _folder.Write("caf\xe9.png", *Base::ReadFile(Path("a.png")));
    const std::optional<ImageInfo> info = ProbeImage(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size, (PixelSize{160, 120}));
    EXPECT_EQ(ReadImage(path, {40, 40}).GetSize(), (PixelSize{40, 30}));
}

/// The number of type `T` at byte `at` of a file, in the machine's order.
template <typename T>
T NumberAt(const std::string& file, size_t at)
{
    T number = 0;
    std::memcpy(&number, file.data() + at, sizeof number);
    return number;
}

/// The file with the value of one field of its first directory replaced, where that is a short held in place.
std::string WithTiffField(std::string file, uint16_t tag, uint16_t value)
{
    const auto directory = size_t(NumberAt<uint32_t>(file, 4));
    for (size_t entry = 0; entry < NumberAt<uint16_t>(file, directory); ++entry) {
        const size_t at = directory + 2 + entry * 12;
        if (NumberAt<uint16_t>(file, at) == tag)
            std::memcpy(file.data() + at + 8, &value, sizeof value);
    }
    return file;
}

TEST_F(StillImageTest, SaysWhyAPhotoIsRefused)
{
    // A GIF whose screen and frame are 20000 pixels square, and whose data is one code.
    const std::string hugeGif = std::string("GIF89a\x20\x4e\x20\x4e\x80\0\0\0\0\0\xff\xff\xff", 19)
                                + std::string("\x2c\0\0\0\0\x20\x4e\x20\x4e\0\x02\x02\x4c\x01\0\x3b", 16);
    MakePhoto(Path("a.tif"));
    constexpr uint16_t kCompression = 259, kJpeg2000 = 34712;
    MakePhoto(Path("a.png"));
    const std::string png = *Base::ReadFile(Path("a.png"));
    const std::pair<std::string, const char*> cases[] = {
        {_folder.Write("huge.gif", hugeGif), "“huge.gif” is damaged or in a format that cannot be read."},
        {MakePhoto(Path("narrow.tif"), {.width = 1, .height = 70000, .marked = false}),
         "“narrow.tif” is too large to be read."},
        {_folder.Write("cut.png", png.substr(0, png.size() / 2)),
         "“cut.png” is damaged or in a format that cannot be read."},
        {_folder.Write("a2000.tif", WithTiffField(*Base::ReadFile(Path("a.tif")), kCompression, kJpeg2000)),
         "“a2000.tif” is in a form that cannot be read."},
    };
    for (const auto& [file, description] : cases) {
        SCOPED_TRACE(description);
        Error error;
        EXPECT_TRUE(ReadImage(file, {180, 180}, ImageFit::Cover, &error).IsEmpty());
        EXPECT_EQ(error.description, description);
    }
    EXPECT_EQ(ReadImage(Path("a.png"), {180, 180}, ImageFit::Cover).GetSize(), (PixelSize{180, 180}));
}

TEST_F(StillImageTest, APhotoOfFarMorePixelsThanItsBytesHoldIsSlowToDecode)
{
    // 400 million pixels in 35 bytes.
    const std::string hugeGif = std::string("GIF89a\x20\x4e\x20\x4e\x80\0\0\0\0\0\xff\xff\xff", 19)
                                + std::string("\x2c\0\0\0\0\x20\x4e\x20\x4e\0\x02\x02\x4c\x01\0\x3b", 16);
    constexpr PixelSize kIcon{180, 180};
    EXPECT_TRUE(IsSlowToDecode(_folder.Write("huge.gif", hugeGif), kIcon, ImageFit::Cover));
    EXPECT_FALSE(IsSlowToDecode(MakePhoto(Path("a.jpg"), {.width = 4000, .height = 3000}), kIcon, ImageFit::Cover));
    EXPECT_FALSE(IsSlowToDecode(_folder.Write("a.txt", "not a photo"), kIcon, ImageFit::Cover));
}

// A large photo takes seconds, which a quit or a closed project does not wait for.
TEST_F(StillImageTest, AReadingThatIsAskedToStopGivesUpBetweenRows)
{
    const std::string photos[] = {
        MakePhoto(Path("a.jpg"), {.width = 2000, .height = 1500}),
        MakePhoto(Path("a.png"), {.width = 2000, .height = 1500}),
        MakePhoto(Path("a.tif"), {.width = 2000, .height = 1500}),
        MakePhoto(Path("tiled.tif"), {.width = 2000, .height = 1500, .tileSide = 256}),
    };
    std::stop_source stop;
    stop.request_stop();
    for (const std::string& photo : photos) {
        SCOPED_TRACE(photo);
        EXPECT_TRUE(ReadImage(photo, {400, 300}, ImageFit::Fit, nullptr, stop.get_token()).IsEmpty());
        EXPECT_EQ(ReadImage(photo, {400, 300}, ImageFit::Fit, nullptr, std::stop_source().get_token()).GetSize(),
                  (PixelSize{400, 300}));
    }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(StillImageTest, AReaderThatRunsOutOfMemoryFailsItsPhotoAlone)
{
    // Tiles are converted a band of them at a time.
    const std::string url = MakePhoto(Path("a.tif"), {.width = 4000, .height = 2000, .tileSide = 256});
    const auto readWithLittleMemory = [&] {
        std::ifstream status("/proc/self/status");
        int64_t mapped = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmSize:"))
                mapped = std::stoll(line.substr(7)) << 10;
        }
        // Room for the file and the result, but not for a band.
        const auto limit = rlim_t(mapped + (2 << 20));
        const rlimit room{limit, limit};
        setrlimit(RLIMIT_AS, &room);
        std::exit(ReadImage(url, {400, 200}).IsEmpty() ? 0 : 1);
    };
    // The child starts afresh: one forked after other tests may find a band's room free in the heap it inherits.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readWithLittleMemory(), testing::ExitedWithCode(0), "");
}
#endif

struct LargePhoto {
    const char* name;
    int orientation;
    int tileSide = 0;
};

/// Photos of 16000 x 9000 pixels, 549 MiB as pixels, each made once, turned a quarter or a half.
class LargePhotoTest : public testing::Test {
protected:
    static constexpr PixelSize kUpright{16000, 9000};
    static constexpr LargePhoto kPhotos[] = {
        {"large.webp", 6}, {"large.png", 8}, {"large.tif", 5}, {"tiled.tif", 3, 256}};

    static void SetUpTestSuite()
    {
        _photos = new TemporaryFolder;
        for (const auto& [name, orientation, tileSide] : kPhotos)
            MakePhoto(_photos->Path(name),
                      {kUpright.width, kUpright.height, kRed, true, orientation, {}, {}, tileSide});
    }
    static void TearDownTestSuite() { delete _photos; }

    static inline TemporaryFolder* _photos = nullptr;
};

TEST_F(LargePhotoTest, IsReadUprightAndSharpAtTheSizeAsked)
{
    constexpr int64_t kMiB = 1 << 20;
    for (const auto& [name, orientation, tileSide] : kPhotos) {
        SCOPED_TRACE(name);
        const std::string url = Base::PathToFileURL(_photos->Path(name));
        EXPECT_EQ(ProbeImage(url)->size, kUpright);
        EXPECT_EQ(ProbeImage(url)->orientation, orientation);

        PeakGrowth();
        const Picture frame = ToPicture(ReadImage(url, {1280, 720}, ImageFit::Fit));
#if !defined(__SANITIZE_THREAD__)
        // ThreadSanitizer's shadow of every byte written is resident as well, so the other builds measure the bound.
        EXPECT_LT(PeakGrowth(), 64 * kMiB);
#endif
        ASSERT_EQ(frame.width, 1280);
        ASSERT_EQ(frame.height, 720);
        // The mark's edges stay within a pixel of where they are.
        EXPECT_TRUE(IsNear(frame.At(638, 100), kWhite, 4));
        EXPECT_TRUE(IsNear(frame.At(641, 100), kRed, 6));
        EXPECT_TRUE(IsNear(frame.At(100, 358), kWhite, 4));
        EXPECT_TRUE(IsNear(frame.At(100, 361), kRed, 6));

        const Picture icon = ToPicture(ReadImage(url, {180, 180}, ImageFit::Cover));
        ASSERT_EQ(icon.width, 180);
        EXPECT_TRUE(IsNear(icon.At(60, 10), kWhite, 4));
        EXPECT_TRUE(IsNear(icon.At(120, 10), kRed, 6));
    }
}

} // namespace
} // namespace AV
