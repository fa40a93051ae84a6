#include "nemo/core/ImageSettings.h"

#include "nemo/core/NemoException.h"

#include <iomanip>
#include <locale>
#include <span>
#include <sstream>

namespace Nemo {
namespace {

constexpr const char* kPixelFormatNames[] = {"pfBGRA32", "pfRGBA32", "pfYUVA32", "pfA8",
                                             "pfUYVY16", "pfYUYV16", "pfInvalid"};
constexpr const char* kFieldModeNames[] = {"fmProgressive", "fmInterlaced", "fmTwoFields", "fmFirstField",
                                           "fmSecondField"};
constexpr const char* kFieldOrderNames[] = {"foProgressive", "foUpperFirst", "foLowerFirst"};

const char* NameOf(int32_t value, std::span<const char* const> names)
{
    return size_t(value) < names.size() ? names[size_t(value)] : "";
}

uint32_t BytesPerPixel(PixelFormat format)
{
    switch (format) {
    case pfBGRA32:
    case pfRGBA32:
    case pfYUVA32:
        return 4;
    case pfUYVY16:
    case pfYUYV16:
        return 2;
    case pfA8:
        return 1;
    default:
        throw NemoException(ecInvalidParameter);
    }
}

} // namespace

bool ImageSettings::operator==(const ImageSettings& other) const
{
    return width == other.width && height == other.height && pixelFormat == other.pixelFormat
           && rowOrder == other.rowOrder && premultiplied == other.premultiplied && fieldMode == other.fieldMode
           && fieldOrder == other.fieldOrder;
}

void FillInternalImageSettings(ImageSettings& settings)
{
    settings.bytesPerPixel = BytesPerPixel(settings.pixelFormat);
    settings.rowPitch = settings.bytesPerPixel * settings.width;
}

ImageSettings AlphaPlaneOf(const ImageSettings& color)
{
    ImageSettings alpha = color;
    alpha.pixelFormat = pfA8;
    FillInternalImageSettings(alpha);
    return alpha;
}

std::string GetImageSettings(const ImageSettings& settings)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << settings.width << 'x' << settings.height;
    text << ' ' << NameOf(settings.pixelFormat, kPixelFormatNames);
    text << ' ' << std::setprecision(2) << settings.pixelAspect;
    text << ' ' << (settings.rowOrder == roBottomUp ? "roBottomUp" : "roTopDown");
    text << ' ' << (settings.premultiplied ? "preMultAlpha" : "straightAlpha");
    text << ' ' << NameOf(settings.fieldMode, kFieldModeNames);
    text << ' ' << NameOf(settings.fieldOrder, kFieldOrderNames);
    return text.str();
}

} // namespace Nemo
