#include "platform/media/stills/Exif.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <QImageReader>

#include <algorithm>
#include <string_view>

namespace AV {
namespace {

/// Only these readers ever see a user's file.
const char* FormatOf(std::string_view file)
{
    constexpr std::pair<std::string_view, const char*> kSignatures[] = {
        {"RIFF", "webp"},
        {"BM", "bmp"},
    };
    for (const auto& [signature, format] : kSignatures) {
        if (file.starts_with(signature))
            return format;
    }
    return nullptr;
}

/// The formats that Qt's image readers know, decoded whole.
class QtPhotoDecoder : public PhotoDecoder {
public:
    QtPhotoDecoder(std::span<const uint8_t> bytes, QIODevice& stream, const char* format)
        : _fileSize(int64_t(bytes.size()))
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

    int64_t MemoryNeeded(PixelSize) const override
    {
        const PixelSize stored = StoredSize();
        // Whole, and animations are composed on a second picture. Animated WebP is read from a copy of the file.
        return 2 * _fileSize + BytesFor(stored, 4) + UprightBytes(stored);
    }

    QImage Decode(PixelSize wanted) override
    {
        const PixelSize reduced = StoredSizeFor(wanted);
        if (reduced != StoredSize() && _reader.supportsOption(QImageIOHandler::ScaledSize))
            _reader.setScaledSize({reduced.width, reduced.height});
        QImage image = _reader.read();
        if (image.isNull() && _reader.error() == QImageReader::UnsupportedFormatError)
            _failure = PhotoFailure::NotSupported;
        return Upright(image, _info.orientation);
    }

private:
    const int64_t _fileSize;
    QImageReader _reader;
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    const char* format = FormatOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return format ? std::make_unique<QtPhotoDecoder>(bytes, stream, format) : nullptr;
}

} // namespace AV
