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
        {"\xFF\xD8\xFF", "jpeg"},
        {"RIFF", "webp"},
        {"BM", "bmp"},
    };
    for (const auto& [signature, format] : kSignatures) {
        if (file.starts_with(signature))
            return format;
    }
    return nullptr;
}

/// Whether the frame of a JPEG file is progressive, which the library decodes by holding all of its coefficients.
bool IsProgressiveJpeg(std::span<const uint8_t> file)
{
    constexpr uint8_t kMarker = 0xFF, kFirstFrame = 0xC0, kLastFrame = 0xCF, kHuffmanTable = 0xC4,
                      kArithmeticTable = 0xCC, kJpegExtension = 0xC8;
    constexpr uint8_t kProgressiveFrames[] = {0xC2, 0xC6, 0xCA, 0xCE};
    size_t at = 2;
    while (at + 4 <= file.size() && file[at] == kMarker) {
        const uint8_t marker = file[at + 1];
        const bool isFrame = marker >= kFirstFrame && marker <= kLastFrame && marker != kHuffmanTable
                             && marker != kArithmeticTable && marker != kJpegExtension;
        if (isFrame)
            return std::ranges::find(kProgressiveFrames, marker) != std::end(kProgressiveFrames);
        at += 2 + size_t(file[at + 2] << 8 | file[at + 3]);
    }
    return false;
}

/// The formats that Qt's image readers know. JPEG decodes at a smaller size; the rest whole.
class QtPhotoDecoder : public PhotoDecoder {
public:
    QtPhotoDecoder(std::span<const uint8_t> bytes, QIODevice& stream, const char* format)
        : _fileSize(int64_t(bytes.size()))
        , _isProgressive(std::string_view(format) == "jpeg" && IsProgressiveJpeg(bytes))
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

    int64_t MemoryNeeded(PixelSize wanted) const override
    {
        const PixelSize stored = StoredSize();
        if (_reader.format() != "jpeg") {
            // Whole, and animations are composed on a second picture. Animated WebP is read from a copy of the file.
            return 2 * _fileSize + BytesFor(stored, 4) + UprightBytes(stored);
        }
        // A few rows of blocks at a time, or every coefficient (two bytes for each of up to four samples a pixel),
        // into the picture at the size decoded.
        constexpr int kBlockRows = 16;
        const int64_t decoding = _isProgressive ? BytesFor(stored, 8) : BytesFor({stored.width, kBlockRows}, 4 * 3);
        return decoding + UprightBytes(JpegSizeFor(wanted));
    }

    QImage Decode(PixelSize wanted) override
    {
        const PixelSize reduced = _reader.format() == "jpeg" ? JpegSizeFor(wanted) : StoredSizeFor(wanted);
        if (reduced != StoredSize() && _reader.supportsOption(QImageIOHandler::ScaledSize))
            _reader.setScaledSize({reduced.width, reduced.height});
        QImage image = _reader.read();
        if (image.isNull() && _reader.error() == QImageReader::UnsupportedFormatError)
            _failure = PhotoFailure::NotSupported;
        return Upright(image, _info.orientation);
    }

private:
    /// JPEG decodes at a half, a quarter or an eighth of its size for a fraction of the work, and sharp;
    /// the rest of the way is scaled afterwards.
    PixelSize JpegSizeFor(PixelSize wanted) const
    {
        int divisor = wanted.IsEmpty() ? 1 : 8;
        while (divisor > 1
               && (_info.size.width / divisor < wanted.width || _info.size.height / divisor < wanted.height))
            divisor /= 2;
        return {StoredSize().width / divisor, StoredSize().height / divisor};
    }

    const int64_t _fileSize;
    const bool _isProgressive;
    QImageReader _reader;
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    const char* format = FormatOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return format ? std::make_unique<QtPhotoDecoder>(bytes, stream, format) : nullptr;
}

} // namespace AV
