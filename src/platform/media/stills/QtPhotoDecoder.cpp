#include "platform/media/stills/Exif.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <string_view>

namespace AV {
namespace {

using namespace std::string_view_literals;

constexpr int kAllocationLimitInMiB = 512;

/// Only these readers ever see a user's file.
const char* FormatOf(std::string_view file)
{
    constexpr std::pair<std::string_view, const char*> kSignatures[] = {
        {"\xFF\xD8\xFF", "jpeg"}, {"\x89PNG", "png"}, {"RIFF", "webp"}, {"II*\0"sv, "tiff"},
        {"MM\0*"sv, "tiff"},      {"GIF8", "gif"},    {"BM", "bmp"},
    };
    for (const auto& [signature, format] : kSignatures) {
        if (file.starts_with(signature))
            return format;
    }
    return nullptr;
}

bool IsSideways(int orientation)
{
    return orientation >= 5;
}

QImage Upright(const QImage& image, int orientation)
{
    constexpr int kMatrices[8][4] = {
        {1, 0, 0, 1}, {-1, 0, 0, 1}, {-1, 0, 0, -1}, {1, 0, 0, -1},
        {0, 1, 1, 0}, {0, 1, -1, 0}, {0, -1, -1, 0}, {0, -1, 1, 0},
    };
    const auto [a, b, c, d] = kMatrices[orientation - 1];
    const bool isMirrored = a * d < b * c;
    const int sign = isMirrored ? -1 : 1;
    // Qt turns without resampling only when there is no mirroring in the transform.
    return image.mirrored(isMirrored, false).transformed(QTransform(sign * a, sign * b, c, d, 0, 0));
}

/// The formats that Qt's image readers know.
class QtPhotoDecoder : public PhotoDecoder {
public:
    QtPhotoDecoder(std::span<const uint8_t> bytes, const char* format)
    {
        [[maybe_unused]] static const bool once = (QImageReader::setAllocationLimit(kAllocationLimitInMiB), true);
        _buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        _buffer.open(QIODevice::ReadOnly);
        _reader.setDevice(&_buffer);
        _reader.setFormat(format);
        _reader.setAutoDetectImageFormat(false);
        _reader.setAutoTransform(false);

        const Exif exif = Exif::OfFile(bytes);
        const PixelSize stored{_reader.size().width(), _reader.size().height()};
        _info = {IsSideways(exif.orientation) ? stored.Transposed() : stored, exif.orientation, exif.tags};
    }

    QImage Decode(PixelSize wanted) override
    {
        // JPEG decodes at a half, a quarter or an eighth of its size for a fraction of the work.
        int divisor = _reader.format() == "jpeg" ? 8 : 1;
        while (divisor > 1
               && (_info.size.width / divisor < wanted.width || _info.size.height / divisor < wanted.height))
            divisor /= 2;
        if (divisor > 1)
            _reader.setScaledSize({_reader.size().width() / divisor, _reader.size().height() / divisor});
        return Upright(_reader.read(), _info.orientation);
    }

private:
    QBuffer _buffer;
    QImageReader _reader;
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes)
{
    const char* format = FormatOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return format ? std::make_unique<QtPhotoDecoder>(bytes, format) : nullptr;
}

} // namespace AV
