#include "platform/media/pictures/PictureConverter.h"
#include "platform/media/pictures/ColorMatrix.h"

#include <gtest/gtest.h>
#include <libyuv/scale.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace AV {
namespace {

constexpr PixelSize kSize{64, 36};

YuvPicture Filled(PixelSize size, const std::array<uint8_t, 3>& yuv)
{
    const YuvPicture picture(size);
    for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
        const Plane plane = picture.GetPlane(index);
        for (int y = 0; y < plane.height; ++y)
            std::memset(plane.Row(y), yuv[size_t(index)], size_t(plane.width));
    }
    return picture;
}

/// Smooth as camera pictures are, with colour changing both ways, and every colour one that RGB can show.
YuvPicture Gradient(PixelSize size)
{
    // The same slopes at every size, so that small pictures are nearly flat.
    const auto rgbAt = [](double x, double y) {
        x /= 1280;
        y /= 720;
        return Color{0.1 + 0.8 * x, 0.5 + 0.4 * std::sin(3 * x + 2 * y), 0.5 - 0.4 * std::cos(2 * x - 3 * y)};
    };
    const YuvPicture picture(size);
    for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
        const Plane plane = picture.GetPlane(index);
        const int step = YuvPicture::Subsampling(index);
        for (int y = 0; y < plane.height; ++y) {
            for (int x = 0; x < plane.width; ++x) {
                const Color rgb = rgbAt(step * (x + 0.5), step * (y + 0.5));
                plane.Row(y)[x] = uint8_t(std::lround(ColorMatrix{}.ToYuv(rgb)[size_t(index)]));
            }
        }
    }
    return picture;
}

int Level(double value)
{
    return int(std::clamp(std::lround(255 * value), 0L, 255L));
}

TEST(PictureConverterTest, FlatColoursComeOutAsTheMatrixHasThem)
{
    // Black, white, grey, the primaries and their mixes at 75%, and colours outside what RGB can show.
    const std::array<uint8_t, 3> colours[] = {{16, 128, 128}, {235, 128, 128}, {126, 128, 128}, {63, 102, 240},
                                              {173, 42, 26},  {32, 240, 118},  {168, 44, 136},  {145, 147, 44},
                                              {51, 109, 212}, {255, 0, 255},   {0, 255, 0}};
    for (const auto& yuv : colours) {
        const Color rgb = ColorMatrix{}.ToRgb({double(yuv[0]), double(yuv[1]), double(yuv[2])});

        // Rows with room after them, as a render buffer's may have: the room is left as it was.
        constexpr size_t kStride = (kSize.width + 3) * Bitmap::kBytesPerPixel;
        std::vector<uint8_t> pixels(kStride * kSize.height, 0x5a);
        PictureConverter converter;
        ASSERT_TRUE(converter.DrawBgra(Filled(kSize, yuv), kSize, pixels.data(), kStride));
        for (int y = 0; y < kSize.height; ++y) {
            const uint8_t* row = pixels.data() + y * kStride;
            for (int x = 0; x < kSize.width; ++x) {
                const uint8_t* pixel = row + x * Bitmap::kBytesPerPixel;
                // Blue, green, red, and opaque; a value that the matrix puts on a half may go either way.
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_LE(std::abs(pixel[channel] - Level(rgb[size_t(2 - channel)])), 1)
                        << "channel " << channel << " of Y, U, V " << int(yuv[0]) << ", " << int(yuv[1]) << ", "
                        << int(yuv[2]) << " at " << x << ", " << y;
                ASSERT_EQ(pixel[3], 255);
            }
            ASSERT_TRUE(std::all_of(row + kSize.width * Bitmap::kBytesPerPixel, row + kStride,
                                    [](uint8_t byte) { return byte == 0x5a; }));
        }

        // And back again, where RGB can show the colour.
        if (std::ranges::all_of(rgb, [](double value) { return value >= 0 && value <= 1; })) {
            const YuvPicture back = converter.FromBgra(pixels.data(), kStride, kSize, kSize);
            const uint8_t* pixel = pixels.data();
            const Color again = ColorMatrix{}.ToYuv({pixel[2] / 255.0, pixel[1] / 255.0, pixel[0] / 255.0});
            for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
                const Plane plane = back.GetPlane(index);
                EXPECT_EQ(plane.Row(plane.height - 1)[plane.width - 1], std::lround(again[size_t(index)]))
                    << "plane " << index << " of " << int(yuv[0]) << ", " << int(yuv[1]) << ", " << int(yuv[2]);
            }
        }
    }
}

TEST(PictureConverterTest, ATripThroughBgraKeepsThePicture)
{
    for (const PixelSize size : {PixelSize{1280, 720}, PixelSize{2, 2}, PixelSize{6, 10}}) {
        const YuvPicture picture = Gradient(size);
        PictureConverter converter;
        const Bitmap bgra = converter.ToBitmap(picture, size);
        const YuvPicture back = converter.FromBgra(bgra.Pixels(), size_t(bgra.Stride()), size, size);
        for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
            const Plane before = picture.GetPlane(index), after = back.GetPlane(index);
            int64_t changed = 0, total = 0, drift = 0;
            for (int y = 0; y < before.height; ++y) {
                for (int x = 0; x < before.width; ++x) {
                    const int difference = after.Row(y)[x] - before.Row(y)[x];
                    ASSERT_LE(std::abs(difference), index == 0 ? 1 : 2)
                        << "plane " << index << " at " << x << ", " << y << " of " << size.width << "x" << size.height;
                    changed += difference != 0;
                    drift += difference;
                    ++total;
                }
            }
            // Rounding to the nearest on both ways: no level is lost or gained on the whole.
            EXPECT_LE(double(changed) / double(total), 0.05) << "plane " << index;
            EXPECT_LE(std::abs(double(drift) / double(total)), 0.01) << "plane " << index;
        }
    }
}

// The shrinking that 1080p takes to 720p has a path of its own, which must give libyuv's very values, noise and all.
TEST(PictureConverterTest, ShrinkingToTwoThirdsGivesLibyuvsValues)
{
    struct Case {
        PixelSize frame;
        PixelRect part;
        PixelSize size;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0, {1920, 1080}}, {1280, 720}},
        {{6, 6}, {0, 0, {6, 6}}, {4, 4}},
        // A part of a larger frame, whose rows are longer than what is read.
        {{40, 20}, {4, 2, {30, 12}}, {20, 8}},
    };
    std::mt19937 random(7);
    for (const Case& each : cases) {
        const YuvPicture frame(each.frame);
        for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
            const Plane plane = frame.GetPlane(index);
            for (int y = 0; y < plane.height; ++y)
                std::generate_n(plane.Row(y), plane.width, [&] { return uint8_t(random()); });
        }
        PictureConverter converter;
        const YuvPicture shrunk = converter.FromFrame(frame.Frame(), each.part, each.size);

        const YuvPicture expected(each.size);
        std::array<Plane, YuvPicture::kPlaneCount> from{}, to{};
        for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
            const int step = YuvPicture::Subsampling(index);
            from[size_t(index)] = frame.GetPlane(index).Part(each.part.x / step, each.part.y / step,
                                                             each.part.size.width / step, each.part.size.height / step);
            to[size_t(index)] = expected.GetPlane(index);
        }
        ASSERT_EQ(libyuv::I420Scale(from[0].data, from[0].stride, from[1].data, from[1].stride, from[2].data,
                                    from[2].stride, each.part.size.width, each.part.size.height, to[0].data,
                                    to[0].stride, to[1].data, to[1].stride, to[2].data, to[2].stride, each.size.width,
                                    each.size.height, libyuv::kFilterBilinear),
                  0);
        for (int index = 0; index < YuvPicture::kPlaneCount; ++index) {
            const Plane ours = shrunk.GetPlane(index), theirs = expected.GetPlane(index);
            for (int y = 0; y < ours.height; ++y) {
                ASSERT_EQ(std::memcmp(ours.Row(y), theirs.Row(y), size_t(ours.width)), 0)
                    << "plane " << index << ", row " << y << " of " << each.size.width << "x" << each.size.height;
            }
        }
    }
}

} // namespace
} // namespace AV
