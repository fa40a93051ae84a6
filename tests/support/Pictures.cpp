#include "support/Pictures.h"

#include "base/Container.h"
#include "base/Paths.h"
#include "base/Text.h"

#include <cstring>
#include <png.h>

namespace Support {
namespace {

int Distance(Pixel a, Pixel b)
{
    return std::max(
        {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue), std::abs(a.alpha - b.alpha)});
}

std::string EvidencePrefix()
{
    const std::string folder = Base::ParentFolder(Base::ParentFolder(Base::Container::InstalledBundle())) + "/failures";
    Base::CreateFolder(folder);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return Base::JoinPath(folder,
                          Base::ReplaceAll(Base::Format("%s.%s", test->test_suite_name(), test->name()), "/", "_"));
}

} // namespace

std::ostream& operator<<(std::ostream& stream, Pixel pixel)
{
    return stream << Base::Format("rgba(%d, %d, %d, %d)", pixel.red, pixel.green, pixel.blue, pixel.alpha);
}

Picture Picture::Filled(int width, int height, Pixel colour)
{
    return {width, height, std::vector(size_t(width) * height, colour)};
}

Picture Picture::FromRGBA(const void* topRow, int width, int height, ptrdiff_t pitch)
{
    Picture picture = Filled(width, height, {});
    for (int y = 0; y < height && width > 0; ++y)
        std::memcpy(&picture.At(0, y), static_cast<const uint8_t*>(topRow) + y * pitch, width * sizeof(Pixel));
    return picture;
}

Picture Picture::FromBGRA(const void* topRow, int width, int height, ptrdiff_t pitch)
{
    Picture picture = FromRGBA(topRow, width, height, pitch);
    for (Pixel& pixel : picture.pixels)
        std::swap(pixel.red, pixel.blue);
    return picture;
}

bool Picture::SavePNG(const std::string& path) const
{
    png_image image{
        .version = PNG_IMAGE_VERSION, .width = uint32_t(width), .height = uint32_t(height), .format = PNG_FORMAT_RGBA};
    return png_image_write_to_file(&image, path.c_str(), false, pixels.data(), 0, nullptr);
}

testing::AssertionResult IsNear(Pixel actual, Pixel expected, int tolerance)
{
    return testing::AssertionResult(Distance(actual, expected) <= tolerance)
           << actual << " against " << expected << ", with a tolerance of " << tolerance;
}

testing::AssertionResult PicturesMatch(const Picture& actual, const Picture& expected, int tolerance,
                                       double outlierFraction)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure() << Base::Format("the picture is %d x %d instead of %d x %d", actual.width,
                                                           actual.height, expected.width, expected.height);

    Picture difference = Picture::Filled(actual.width, actual.height, {});
    size_t outliers = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (Distance(actual.pixels[i], expected.pixels[i]) > tolerance) {
            difference.pixels[i].red = 255;
            ++outliers;
        }
    }
    if (double(outliers) <= outlierFraction * double(actual.pixels.size()))
        return testing::AssertionSuccess();

    const std::string prefix = EvidencePrefix();
    actual.SavePNG(prefix + "-actual.png");
    expected.SavePNG(prefix + "-expected.png");
    difference.SavePNG(prefix + "-difference.png");
    return testing::AssertionFailure() << outliers << " pixels differ; see " << prefix << "-difference.png";
}

} // namespace Support
