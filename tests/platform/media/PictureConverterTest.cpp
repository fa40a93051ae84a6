#include "platform/media/pictures/PictureConverter.h"

#include <gtest/gtest.h>

#include <random>

namespace AV {
namespace {

/// Noise in every plane, so that a band that took a neighbour's rows or other colours would show.
YuvPicture NoisyPicture(PixelSize size)
{
    const YuvPicture picture(size);
    std::minstd_rand random(7);
    for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
        const Plane plane = picture.GetPlane(index);
        for (int y = 0; y < plane.height; ++y) {
            for (int x = 0; x < plane.width; ++x)
                plane.Row(y)[x] = uint8_t(16 + random() % 220);
        }
    }
    return picture;
}

TEST(PictureConverterTest, ThreadsComeToTheSamePixelsAsOne)
{
    for (const PixelSize size : {PixelSize{1280, 720}, PixelSize{320, 180}}) {
        const YuvPicture picture = NoisyPicture(size);
        PictureConverter alone;
        PictureConverter banded(4);
        const Bitmap expected = alone.ToBitmap(picture, size);
        ASSERT_FALSE(expected.IsEmpty());
        // Twice, as the second conversion reuses the scaler that the first set up.
        for (int round = 0; round < 2; ++round) {
            const Bitmap converted = banded.ToBitmap(picture, size);
            ASSERT_EQ(converted.GetSize(), size);
            EXPECT_TRUE(std::equal(expected.Pixels(), expected.Pixels() + size_t(expected.Stride()) * size.height,
                                   converted.Pixels()))
                << size.width << "x" << size.height << ", round " << round;
        }
    }
}

} // namespace
} // namespace AV
