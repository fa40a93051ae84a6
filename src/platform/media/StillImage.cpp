#include "platform/media/StillImage.h"

#include "platform/media/Errors.h"
#include "platform/media/Resolver.h"
#include "platform/media/stills/PhotoDecoder.h"
#include "platform/media/stills/QtImages.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

/// A file mapped into memory, so that only the parts that are looked at get read.
class MappedFile {
public:
    explicit MappedFile(const std::string& url)
        : _path(ResolvePath(url))
        , _name(_path.empty() ? url : _path)
        , _file(QFile::decodeName(_path.c_str()))
        , _exists(QFileInfo(_file).isFile())
        , _stream(_file.fileName())
    {
        if (_exists && _file.open(QIODevice::ReadOnly)) {
            if (const uchar* data = _file.map(0, _file.size()))
                _bytes = {data, size_t(_file.size())};
        }
        _stream.open(QIODevice::ReadOnly);
    }

    std::span<const uint8_t> Bytes() const { return _bytes; }
    /// The same bytes read in turn, for readers that would otherwise bring the whole file into memory: pages of a
    /// mapping that have been read count as the program's own until it is unmapped.
    QIODevice& Stream() { return _stream; }
    Error WhyUnusable() const { return _exists ? Errors::Unreadable(_name) : Errors::NotFound(_name); }

private:
    const std::string _path;
    const std::string _name;
    QFile _file;
    const bool _exists;
    QFile _stream;
    std::span<const uint8_t> _bytes;
};

/// A stream over bytes that are in memory already.
class BytesStream : public QBuffer {
public:
    explicit BytesStream(std::span<const uint8_t> bytes)
    {
        setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        open(QIODevice::ReadOnly);
    }
};

std::unique_ptr<PhotoDecoder> OpenPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    auto photo = OpenWebpPhoto(bytes);
    if (!photo)
        photo = OpenTiffPhoto(bytes, stream);
    if (!photo)
        photo = OpenQtPhoto(bytes, stream);
    if (!photo)
        photo = OpenHeifPhoto(bytes);
    return photo && !photo->Info().size.IsEmpty() ? std::move(photo) : nullptr;
}

/// The size at which the whole photo would be drawn.
PixelSize DrawnSize(PixelSize photo, PixelSize size, ImageFit fit)
{
    if (size.IsEmpty())
        return photo;
    switch (fit) {
    case ImageFit::Shrink:
        return photo.ShrunkInto(size);
    case ImageFit::Fit:
        return photo.FittedInto(size);
    case ImageFit::Cover:
        return photo.Covering(size);
    case ImageFit::Stretch:
        break;
    }
    return size;
}

QImage MiddleOf(const QImage& image, PixelSize shape)
{
    const PixelSize kept = shape.FittedInto({image.width(), image.height()});
    return image.copy((image.width() - kept.width) / 2, (image.height() - kept.height) / 2, kept.width, kept.height);
}

std::vector<uint8_t> Encode(const QImage& image, const char* format, int quality)
{
    QBuffer buffer;
    if (image.isNull() || !image.save(&buffer, format, quality))
        return {};
    return {buffer.data().begin(), buffer.data().end()};
}

/// Null for no photo.
Bitmap Decode(PhotoDecoder* photo, PixelSize size, ImageFit fit)
{
    if (!photo)
        return {};
    PixelSize result = DrawnSize(photo->Info().size, size, fit);
    QImage image = photo->Decode(result);
    if (image.isNull())
        return {};

    const QColorSpace colorSpace = image.colorSpace();
    if (fit == ImageFit::Cover && !size.IsEmpty()) {
        image = MiddleOf(image, size);
        result = size;
    }
    image = image.scaled(result.width, result.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (colorSpace.isValid()) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        image.setColorSpace(colorSpace);
        image.convertToColorSpace(QColorSpace::SRgb);
    }
    return ToBitmap(std::move(image));
}

} // namespace

std::optional<ImageInfo> ProbeImage(const std::string& url, Error* error)
{
    MappedFile file(url);
    if (const auto photo = OpenPhoto(file.Bytes(), file.Stream()))
        return photo->Info();
    Errors::Report(error, file.WhyUnusable());
    return std::nullopt;
}

Bitmap ReadImage(const std::string& url, PixelSize size, ImageFit fit, Error* error)
{
    MappedFile file(url);
    Bitmap bitmap = Decode(OpenPhoto(file.Bytes(), file.Stream()).get(), size, fit);
    if (bitmap.IsEmpty())
        Errors::Report(error, file.WhyUnusable());
    return bitmap;
}

Bitmap DecodeImage(std::span<const uint8_t> bytes, PixelSize size, ImageFit fit)
{
    BytesStream stream(bytes);
    return Decode(OpenPhoto(bytes, stream).get(), size, fit);
}

std::vector<uint8_t> EncodePng(const Bitmap& bitmap)
{
    return Encode(ViewOf(bitmap), "png", -1);
}

std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, double quality)
{
    // Premultiplied colours, read without their alpha, are the picture over black.
    const QImage opaque(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_RGB32);
    return Encode(opaque, "jpeg", int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
}

} // namespace AV
