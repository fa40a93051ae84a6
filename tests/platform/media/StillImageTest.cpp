#include "platform/media/MediaTest.h"

#include "base/File.h"
#include "platform/media/StillImage.h"

namespace AV {
namespace {

using StillImageTest = MediaTest;

TEST_F(StillImageTest, EveryOrientationComesOutUpright)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const std::string url = MakePhoto(Path("a.jpg"), {.colour = kRed, .orientation = orientation});
        EXPECT_EQ(ProbeImage(url)->size, (PixelSize{160, 120}));
        EXPECT_EQ(ProbeImage(url)->orientation, orientation);
        const Picture picture = ToPicture(ReadImage(url, {40, 40}));
        ASSERT_EQ(picture.height, 30);
        EXPECT_TRUE(IsNear(picture.At(5, 5), kWhite));
        EXPECT_TRUE(IsNear(picture.At(35, 5), kRed, 4));
        EXPECT_TRUE(IsNear(picture.At(5, 25), kRed, 4));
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

TEST_F(StillImageTest, SaysWhyItCannotRead)
{
    MakePhoto(Path("a.jpg"));
    Error error;
    EXPECT_FALSE(ProbeImage(_folder.Write("cut.jpg", Base::ReadFile(Path("a.jpg"))->substr(0, 100)), &error));
    EXPECT_THAT(error.description, testing::HasSubstr("“cut.jpg” is damaged"));
    EXPECT_TRUE(ReadImage(Path("gone.jpg"), {}, ImageFit::Fit, &error).IsEmpty());
    EXPECT_THAT(error.description, testing::HasSubstr("could not be found"));
}

} // namespace
} // namespace AV
