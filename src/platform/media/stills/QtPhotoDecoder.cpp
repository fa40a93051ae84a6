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
        {"GIF8", "gif"},
        {"BM", "bmp"},
    };
    for (const auto& [signature, format] : kSignatures) {
        if (file.starts_with(signature))
            return format;
    }
    return nullptr;
}

/// The most that the reader may hold of a GIF: its screen, or where a side of that is nought, as much as covers its
/// first frame too. Qt's reader gives the size of a frame.
PixelSize GifCanvasOf(std::span<const uint8_t> file)
{
    const auto word = [&](size_t at) { return at + 2 <= file.size() ? int(file[at] | file[at + 1] << 8) : 0; };
    constexpr size_t kScreen = 6, kFlags = 10, kBlocks = 13;
    constexpr uint8_t kHasColourTable = 0x80, kExtension = 0x21, kFrame = 0x2C;
    PixelSize canvas{word(kScreen), word(kScreen + 2)};
    size_t at = kBlocks;
    if (file.size() > kFlags && (file[kFlags] & kHasColourTable))
        at += size_t(3) << ((file[kFlags] & 7) + 1);
    while (at < file.size() && file[at] == kExtension) {
        // The label, then blocks of data, each after its length, up to one of no length.
        at += 2;
        while (at < file.size() && file[at] != 0)
            at += size_t(file[at]) + 1;
        ++at;
    }
    if (canvas.IsEmpty() && at < file.size() && file[at] == kFrame) {
        canvas.width = std::max(canvas.width, word(at + 1) + word(at + 5));
        canvas.height = std::max(canvas.height, word(at + 3) + word(at + 7));
    }
    return canvas;
}

/// The formats that Qt's image readers know, decoded whole.
class QtPhotoDecoder : public PhotoDecoder {
public:
    QtPhotoDecoder(std::span<const uint8_t> bytes, QIODevice& stream, const char* format)
        : _fileSize(int64_t(bytes.size()))
        , _gifCanvas(std::string_view(format) == "gif" ? GifCanvasOf(bytes) : PixelSize())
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
        const PixelSize whole{std::max(stored.width, _gifCanvas.width), std::max(stored.height, _gifCanvas.height)};
        return 2 * _fileSize + BytesFor(whole, 4) + UprightBytes(whole);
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
    const PixelSize _gifCanvas; ///< Empty for the other formats.
    QImageReader _reader;
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    const char* format = FormatOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return format ? std::make_unique<QtPhotoDecoder>(bytes, stream, format) : nullptr;
}

} // namespace AV
