#include "platform/media/StillImage.h"

#include "base/Log.h"
#include "base/Text.h"
#include "platform/media/Errors.h"
#include "platform/media/Resolver.h"
#include "platform/media/stills/DecodingBudget.h"
#include "platform/media/stills/PhotoDecoder.h"
#include "platform/media/stills/QtImages.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AV {
namespace {

/// A file mapped into memory, so that only the parts that are looked at get read. It is opened by its path's own
/// bytes, which need not be UTF-8: a name is what the file system holds.
class MappedFile {
public:
    explicit MappedFile(const std::string& url)
        : _path(ResolvePath(url))
        , _name(_path.empty() ? url : _path)
    {
        struct stat status {};
        _exists = !_path.empty() && stat(_path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
        const int descriptor = _exists ? open(_path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (descriptor < 0)
            return;
        if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* data = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (data != MAP_FAILED)
                _bytes = {static_cast<const uint8_t*>(data), size_t(status.st_size)};
        }
        // The stream reads through the same descriptor, which it closes.
        if (!_stream.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            close(descriptor);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile()
    {
        if (!_bytes.empty())
            munmap(const_cast<uint8_t*>(_bytes.data()), _bytes.size());
    }

    std::span<const uint8_t> Bytes() const { return _bytes; }
    /// The same bytes read in turn, for readers that would otherwise bring the whole file into memory: pages of a
    /// mapping that have been read count as the program's own until it is unmapped.
    QIODevice& Stream() { return _stream; }
    const std::string& Name() const { return _name; }
    bool Exists() const { return _exists; }
    Error WhyUnusable() const { return _exists ? Errors::Unreadable(_name) : Errors::NotFound(_name); }

private:
    const std::string _path;
    const std::string _name;
    bool _exists = false;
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

std::unique_ptr<PhotoDecoder> OpenAnyPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    auto photo = OpenWebpPhoto(bytes);
    if (!photo)
        photo = OpenTiffPhoto(bytes, stream);
    if (!photo)
        photo = OpenPngPhoto(bytes, stream);
    if (!photo)
        photo = OpenGifPhoto(bytes);
    if (!photo)
        photo = OpenJpegPhoto(bytes);
    if (!photo)
        photo = OpenQtPhoto(bytes, stream);
    if (!photo)
        photo = OpenHeifPhoto(bytes);
    return photo;
}

/// Null where the header cannot be read. A reader that fails in any way fails this photo alone.
std::unique_ptr<PhotoDecoder> OpenPhoto(std::span<const uint8_t> bytes, QIODevice& stream, const std::string& name)
{
    try {
        auto photo = OpenAnyPhoto(bytes, stream);
        return photo && !photo->Info().size.IsEmpty() ? std::move(photo) : nullptr;
    } catch (const std::exception& exception) {
        PI_LOG(AREA_PI, LOG_ERROR, "Cannot read the photo %s: damaged (%s)", name.c_str(), exception.what());
        return nullptr;
    }
}

const char* ReasonFor(PhotoFailure failure)
{
    switch (failure) {
    case PhotoFailure::Damaged:
        return "damaged";
    case PhotoFailure::TooLarge:
        return "too large";
    case PhotoFailure::NotSupported:
        return "not supported";
    case PhotoFailure::Stopped:
        return "stopped";
    }
    return "damaged";
}

Error ErrorFor(PhotoFailure failure, const std::string& name)
{
    switch (failure) {
    case PhotoFailure::Damaged:
    case PhotoFailure::Stopped:
        break;
    case PhotoFailure::TooLarge:
        return Errors::TooLarge(name);
    case PhotoFailure::NotSupported:
        return Errors::NotSupported(name);
    }
    return Errors::Unreadable(name);
}

/// Always an empty bitmap, for the caller to answer.
Bitmap Refuse(const std::string& name, PhotoFailure failure, const std::string& detail, Error* error)
{
    PI_LOG(AREA_PI, LOG_ERROR, "Cannot read the photo %s: %s%s", name.c_str(), ReasonFor(failure), detail.c_str());
    Errors::Report(error, ErrorFor(failure, name));
    return {};
}

/// Always an empty bitmap. Nothing is wrong with the photo: whoever asked for it has stopped waiting.
Bitmap Stopped(const std::string& name, Error* error)
{
    PI_LOG(AREA_PI, LOG_INFO, "Stopped reading the photo %s", name.c_str());
    Errors::Report(error, Errors::Unreadable(name));
    return {};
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

/// Where it can, a view of `image`'s own pixels, which must outlive it, so that the part is scaled without first
/// being copied: the readers give pixels of four bytes. Others, whose rows would not start on a whole pixel of four
/// bytes or that index a palette, are copied.
QImage MiddleOf(const QImage& image, PixelSize shape)
{
    const PixelSize kept = shape.FittedInto({image.width(), image.height()});
    const int left = (image.width() - kept.width) / 2, top = (image.height() - kept.height) / 2;
    constexpr int kPixelBits = 32;
    if (image.depth() != kPixelBits)
        return image.copy(left, top, kept.width, kept.height);
    return QImage(image.constBits() + qsizetype(top) * image.bytesPerLine() + qsizetype(left) * (kPixelBits / 8),
                  kept.width, kept.height, image.bytesPerLine(), image.format());
}

std::vector<uint8_t> Encode(const QImage& image, const char* format, int quality)
{
    QBuffer buffer;
    if (image.isNull() || !image.save(&buffer, format, quality))
        return {};
    return {buffer.data().begin(), buffer.data().end()};
}

/// The decoded picture at the size and fit asked for, in sRGB.
Bitmap Finished(const QImage& decoded, PixelSize drawn, PixelSize size, ImageFit fit)
{
    const bool isCut = fit == ImageFit::Cover && !size.IsEmpty();
    const PixelSize result = isCut ? size : drawn;
    const QImage shown = isCut ? MiddleOf(decoded, size) : decoded;
    QImage image = shown.scaled(result.width, result.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (decoded.colorSpace().isValid()) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        image.setColorSpace(decoded.colorSpace());
        image.convertToColorSpace(QColorSpace::SRgb);
    }
    return ToBitmap(std::move(image));
}

/// Decodes within the memory that photos share, waiting for it where others hold it. Empty, with the reason logged
/// and reported, where the photo cannot be had.
Bitmap Decode(PhotoDecoder& photo, PixelSize size, ImageFit fit, const std::string& name, Error* error,
              const std::stop_token& stop = {})
{
    // The most that the common photo formats allow. Longer sides are degenerate pictures, whose reading would take
    // the time of its rows, each with a cost of its own, even where it fits in memory.
    constexpr int kLongestSide = 65535;
    const PixelSize declared = photo.Info().size;
    if (std::max(declared.width, declared.height) > kLongestSide) {
        return Refuse(
            name, PhotoFailure::TooLarge,
            Base::Format(" (%d x %d pixels, a side longer than %d)", declared.width, declared.height, kLongestSide),
            error);
    }

    const PixelSize drawn = DrawnSize(photo.Info().size, size, fit);
    const bool isCut = fit == ImageFit::Cover && !size.IsEmpty();
    const PixelSize result = isCut ? size : drawn;
    // Scaling and conversion hold the final picture twice beside the decoded one.
    const int64_t needed = photo.MemoryNeeded(drawn) + 2 * BytesFor(result, 4);
    const auto reservation = DecodingBudget::ForPhotos().Reserve(needed, stop);
    if (!reservation && stop.stop_requested())
        return Stopped(name, error);
    if (!reservation) {
        return Refuse(name, PhotoFailure::TooLarge,
                      Base::Format(" (%lld MiB to decode, more than the %lld MiB that photos may take)",
                                   (long long)(needed >> 20), (long long)(DecodingBudget::ForPhotos().Total() >> 20)),
                      error);
    }

    photo.StopOn(stop);
    try {
        // Only the middle is shown of a photo that covers the size.
        const QImage decoded = isCut ? photo.DecodeMiddle(drawn, size) : photo.Decode(drawn);
        if (decoded.isNull() && photo.Failure() == PhotoFailure::Stopped)
            return Stopped(name, error);
        if (decoded.isNull())
            return Refuse(name, photo.Failure(), photo.Why().empty() ? "" : " (" + photo.Why() + ")", error);
        Bitmap bitmap = Finished(decoded, drawn, size, fit);
        if (bitmap.IsEmpty())
            return Refuse(name, PhotoFailure::TooLarge, " (out of memory)", error);
        if (photo.IsDamaged())
            PI_LOG(AREA_PI, LOG_ERROR, "The photo %s is damaged: shown with what could be read", name.c_str());
        return bitmap;
    } catch (const std::bad_alloc&) {
        return Refuse(name, PhotoFailure::TooLarge, " (out of memory)", error);
    } catch (const std::exception& exception) {
        return Refuse(name, PhotoFailure::Damaged, std::string(" (") + exception.what() + ")", error);
    }
}

} // namespace

std::optional<ImageInfo> ProbeImage(const std::string& url, Error* error)
{
    MappedFile file(url);
    if (const auto photo = OpenPhoto(file.Bytes(), file.Stream(), file.Name()))
        return photo->Info();
    Errors::Report(error, file.WhyUnusable());
    return std::nullopt;
}

bool IsSlowToDecode(const std::string& url, PixelSize size, ImageFit fit)
{
    // Photos hold a few pixels a byte, and are decoded in a fraction of a second however they are stored; one that
    // decodes a great many samples, far more than its bytes would hold, takes seconds.
    constexpr double kSamplesOfAnyPhoto = 64e6, kMostSamplesPerByte = 16;
    MappedFile file(url);
    const auto photo = OpenPhoto(file.Bytes(), file.Stream(), file.Name());
    if (!photo)
        return false;
    const double work = photo->WorkNeeded(DrawnSize(photo->Info().size, size, fit));
    return work > kSamplesOfAnyPhoto && work > kMostSamplesPerByte * double(file.Bytes().size());
}

Bitmap ReadImage(const std::string& url, PixelSize size, ImageFit fit, Error* error, std::stop_token stop)
{
    MappedFile file(url);
    const auto photo = OpenPhoto(file.Bytes(), file.Stream(), file.Name());
    if (!photo) {
        PI_LOG(AREA_PI, LOG_ERROR, "Cannot read the photo %s: %s", file.Name().c_str(),
               file.Exists() ? "damaged" : "not found");
        Errors::Report(error, file.WhyUnusable());
        return {};
    }
    return Decode(*photo, size, fit, file.Name(), error, stop);
}

Bitmap DecodeImage(std::span<const uint8_t> bytes, PixelSize size, ImageFit fit)
{
    const std::string name = "embedded picture";
    BytesStream stream(bytes);
    const auto photo = OpenPhoto(bytes, stream, name);
    return photo ? Decode(*photo, size, fit, name, nullptr) : Bitmap();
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
