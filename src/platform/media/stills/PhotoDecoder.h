#pragma once

#include "platform/media/StillImage.h"

#include <QIODevice>
#include <QImage>
#include <QRect>

#include <memory>
#include <stop_token>
#include <string>

namespace AV {

/// The most that photo decoding may hold at once, in bytes, across the process and whatever the files claim.
constexpr int64_t kDecodingLimit = int64_t(512) << 20;

/// Why a photo could not be decoded.
enum class PhotoFailure {
    Damaged,      ///< The file is not what its format says.
    TooLarge,     ///< Its pictures would need more memory than decoding may take.
    NotSupported, ///< A valid file, in a form that the reader does not decode.
    Stopped,      ///< Asked to stop before it was done.
};

/// One photo whose header has been read. The bytes and the stream it was opened on must outlive it.
class PhotoDecoder {
public:
    virtual ~PhotoDecoder() = default;

    const ImageInfo& Info() const { return _info; }
    /// The most memory that `Decode(wanted)` takes, in bytes, the result included, judged from the header alone so
    /// that it can be had before decoding starts.
    virtual int64_t MemoryNeeded(PixelSize wanted) const = 0;
    /// The work of `Decode(wanted)`, as the samples that it decodes, judged from the header alone. Most readers
    /// decode each stored pixel once, whatever the size.
    virtual double WorkNeeded(PixelSize wanted) const;
    /// Decodes, once: upright, with its colour space, and as small as the format allows without falling
    /// below `wanted`, so that a photo of any size needs little more memory than the result. Null on failure, with
    /// its reason in `Failure`.
    virtual QImage Decode(PixelSize wanted) = 0;
    /// As `Decode`, but the result may be only its middle of the shape of `shape`: the part that a picture of that
    /// shape shows when the photo covers it. Readers that can pass over the rest of the pixels do; others decode all.
    virtual QImage DecodeMiddle(PixelSize wanted, PixelSize /*shape*/) { return Decode(wanted); }
    PhotoFailure Failure() const { return _failure; }
    /// Makes `Decode` give up, failing with `PhotoFailure::Stopped`, once a stop is requested: a large photo takes
    /// seconds. Any thread may request it.
    void StopOn(std::stop_token stop) { _stop = std::move(stop); }
    /// Whether the last picture decoded was made from damaged data: shown, but with a part of it made up.
    bool IsDamaged() const { return _isDamaged; }
    /// Which bound of the reader's own refused the photo, and why; empty where none did.
    const std::string& Why() const { return _why; }

protected:
    /// The size in which the pixels are stored, before they are turned upright.
    PixelSize StoredSize() const;
    /// The part of `wanted`, upright, that lies within the stored size, in the stored orientation.
    PixelSize StoredSizeFor(PixelSize wanted) const;
    /// The middle of `StoredSizeFor(wanted)` that has the shape of `shape` once upright.
    QRect StoredMiddleFor(PixelSize wanted, PixelSize shape) const;
    /// The memory of a result of this size, stored as it is and then turned upright.
    int64_t UprightBytes(PixelSize stored) const;
    /// Whether a stop has been requested, which then is the failure. Readers ask between rows.
    bool IsStopped();

    ImageInfo _info;
    PhotoFailure _failure = PhotoFailure::Damaged;
    bool _isDamaged = false;
    std::string _why;

private:
    std::stop_token _stop;
};

/// The bytes of `size` pixels of `bytesPerPixel` each; huge rather than wrong for sizes that no memory could hold.
int64_t BytesFor(PixelSize size, double bytesPerPixel);

/// Turns pixels decoded as stored into the photo's upright orientation, the EXIF value 1 to 8.
QImage Upright(const QImage& image, int orientation);
/// Whether the EXIF orientation turns the photo a quarter.
bool IsSideways(int orientation);

/// Each answers null for bytes that are not of its formats. `stream` reads the same bytes, open and in turn, for
/// readers that need not hold the whole file.
std::unique_ptr<PhotoDecoder> OpenHeifPhoto(std::span<const uint8_t> bytes);
std::unique_ptr<PhotoDecoder> OpenWebpPhoto(std::span<const uint8_t> bytes);
std::unique_ptr<PhotoDecoder> OpenTiffPhoto(std::span<const uint8_t> bytes, QIODevice& stream);
std::unique_ptr<PhotoDecoder> OpenPngPhoto(std::span<const uint8_t> bytes, QIODevice& stream);
std::unique_ptr<PhotoDecoder> OpenGifPhoto(std::span<const uint8_t> bytes);
std::unique_ptr<PhotoDecoder> OpenJpegPhoto(std::span<const uint8_t> bytes);
std::unique_ptr<PhotoDecoder> OpenQtPhoto(std::span<const uint8_t> bytes, QIODevice& stream);
/// A photo whose header is read, in a form that its reader does not decode, so that it is refused as not supported
/// rather than as damaged.
std::unique_ptr<PhotoDecoder> UnsupportedPhoto(PixelSize size);

} // namespace AV
