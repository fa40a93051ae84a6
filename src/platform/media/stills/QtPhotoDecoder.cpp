#include "platform/media/stills/Exif.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <QImageReader>

#include <string_view>

namespace AV {
namespace {

/// Only these readers ever see a user's file.
const char* FormatOf(std::string_view file)
{
    constexpr std::pair<std::string_view, const char*> kSignatures[] = {
        {"\xFF\xD8\xFF", "jpeg"}, {"\x89PNG", "png"}, {"RIFF", "webp"}, {"GIF8", "gif"}, {"BM", "bmp"},
    };
    for (const auto& [signature, format] : kSignatures) {
        if (file.starts_with(signature))
            return format;
    }
    return nullptr;
}

/// The formats that Qt's image readers know. Those that cannot decode at a smaller size are held to
/// the decoding limit.
class QtPhotoDecoder : public PhotoDecoder {
public:
    QtPhotoDecoder(std::span<const uint8_t> bytes, QIODevice& stream, const char* format)
    {
        [[maybe_unused]] static const bool once = (QImageReader::setAllocationLimit(int(kDecodingLimit >> 20)), true);
        _reader.setDevice(&stream);
        _reader.setFormat(format);
        _reader.setAutoDetectImageFormat(false);
        _reader.setAutoTransform(false);

        const Exif exif = Exif::OfFile(bytes);
        const PixelSize stored{_reader.size().width(), _reader.size().height()};
        _info = {IsSideways(exif.orientation) ? stored.Transposed() : stored, exif.orientation, exif.tags};
    }

    QImage Decode(PixelSize wanted) override
    {
        const PixelSize reduced = _reader.format() == "jpeg" ? JpegSizeFor(wanted) : StoredSizeFor(wanted);
        if (reduced != StoredSize() && _reader.supportsOption(QImageIOHandler::ScaledSize))
            _reader.setScaledSize({reduced.width, reduced.height});
        return Upright(_reader.read(), _info.orientation);
    }

private:
    /// JPEG decodes at a half, a quarter or an eighth of its size for a fraction of the work, and sharp;
    /// the rest of the way is scaled afterwards.
    PixelSize JpegSizeFor(PixelSize wanted) const
    {
        int divisor = 8;
        while (divisor > 1
               && (_info.size.width / divisor < wanted.width || _info.size.height / divisor < wanted.height))
            divisor /= 2;
        return {StoredSize().width / divisor, StoredSize().height / divisor};
    }

    QImageReader _reader;
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    const char* format = FormatOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return format ? std::make_unique<QtPhotoDecoder>(bytes, stream, format) : nullptr;
}

} // namespace AV
