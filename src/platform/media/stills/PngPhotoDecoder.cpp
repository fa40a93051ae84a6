#include "platform/media/stills/Exif.h"
#include "platform/media/stills/PhotoDecoder.h"
#include "platform/media/stills/RowReducer.h"

#include "base/Log.h"

#include <QColorSpace>
#include <QColorTransform>

#include <algorithm>
#include <cmath>
#include <vector>

#include <png.h>

namespace AV {
namespace {

constexpr int kChannels = 4;
/// The format allows sides of up to 2^31 - 1 pixels; the memory that decoding may take is the limit that counts.
constexpr uint32_t kLongestSide = 0x7FFFFFFF;
/// Of the chunks that are read, in bytes: colour profiles, which are far smaller.
constexpr png_alloc_size_t kLargestChunk = png_alloc_size_t(16) << 20;
/// Chunks that the library knows but that the photo does not need, each as four letters and a nought. They are passed
/// over unread, so that none is held at the length it declares: the date and place come from the EXIF table, which
/// is read from the file's bytes.
constexpr png_byte kChunksPassedOver[] =
    "bKGD\0cHRM\0eXIf\0hIST\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0tEXt\0tIME\0zTXt";

void ReadFrom(png_structp png, png_bytep data, size_t length)
{
    auto* stream = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (stream->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "the file ends early");
}

/// The library's complaints about a file go to the log, below the error that the caller reports for it.
[[noreturn]] void Fail(png_structp png, png_const_charp message)
{
    PI_LOG(AREA_PI, LOG_WARN, "PNG: %s", message);
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp message)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "PNG: %s", message);
}

/// The library's state for reading one file from its stream.
class PngReading {
public:
    explicit PngReading(QIODevice& stream)
        : _png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn))
        , _info(_png ? png_create_info_struct(_png) : nullptr)
    {
        if (!_info)
            return;
        stream.seek(0);
        png_set_read_fn(_png, &stream, ReadFrom);
        png_set_user_limits(_png, kLongestSide, kLongestSide);
        png_set_chunk_malloc_max(_png, kLargestChunk);
        png_set_keep_unknown_chunks(_png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(_png, PNG_HANDLE_CHUNK_NEVER, kChunksPassedOver, sizeof kChunksPassedOver / 5);
    }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    ~PngReading() { png_destroy_read_struct(&_png, &_info, nullptr); }

    png_structp Png() const { return _png; }
    png_infop Info() const { return _info; }
    bool IsOpen() const { return _info; }

    /// Runs `step`, calls into the library, so that an error that the library reports ends the step and answers
    /// false, with its reason in the log, rather than ending the program. The library reports it by a long jump back
    /// to here, so a step holds nothing that needs destroying and calls back into no code of ours that does.
    template <typename Step>
    bool Run(const Step& step)
    {
        if (setjmp(png_jmpbuf(_png)))
            return false;
        step();
        return true;
    }

    /// Reads as far as the pixels. False for a damaged header.
    bool ReadHeader()
    {
        return Run([this] { png_read_info(_png, _info); });
    }
    bool ReadRow(png_bytep row)
    {
        return Run([&] { png_read_row(_png, row, nullptr); });
    }
    bool ReadWhole(png_bytepp rows)
    {
        return Run([&] { png_read_image(_png, rows); });
    }

private:
    png_structp _png;
    png_infop _info;
};

/// Every kind of pixel comes out as R, G, B, A: of 8 bits, 16-bit samples rounded to the nearest, or where `isDeep`,
/// of 16 bits in the machine's order. An interlaced picture is put together by the library only where `isWhole`:
/// otherwise its passes come one after the other. False for a damaged file.
bool SetUpRgba(PngReading& reading, bool isWhole, bool isDeep)
{
    png_structp png = reading.Png();
    return reading.Run([&] {
        png_set_expand(png);
        if (isDeep && Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
            png_set_swap(png);
        if (!isDeep)
            png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, isDeep ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
        if (isWhole)
            png_set_interlace_handling(png);
        png_read_update_info(png, reading.Info());
    });
}

void Premultiply(uint8_t* pixels, size_t count)
{
    for (size_t pixel = 0; pixel < count; ++pixel) {
        uint8_t* samples = pixels + pixel * kChannels;
        const unsigned alpha = samples[3];
        for (int channel = 0; channel < 3; ++channel)
            samples[channel] = uint8_t((samples[channel] * alpha + 127) / 255);
    }
}

/// A profile of its own, or the gamma it names with the primaries of sRGB.
QColorSpace ColorSpaceOf(png_structp png, png_infop info)
{
    png_charp name = nullptr;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    int compression = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length))
        return QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char*>(profile), qsizetype(length)));
    double gamma = 0;
    constexpr double kSrgbGamma = 1 / 2.2;
    const bool namesGamma = !png_get_valid(png, info, PNG_INFO_sRGB) && png_get_gAMA(png, info, &gamma);
    if (!namesGamma || gamma <= 0 || std::abs(gamma - kSrgbGamma) < 1e-4)
        return {};
    return QColorSpace(QColorSpace::Primaries::SRgb, float(1 / gamma));
}

/// PNG of every kind, read by the format's own library a row at a time and shrunk as it comes, so that a picture of
/// any size needs little more than the result. An interlaced one comes in seven passes over the whole picture, each
/// added to the sums for the result. An animation is read as its still picture. Samples of 16 bits in a colour space
/// of their own are turned into sRGB before they are rounded to 8, so that the darkest of them keep their levels.
class PngPhotoDecoder : public PhotoDecoder {
public:
    PngPhotoDecoder(std::unique_ptr<PngReading> reading, std::span<const uint8_t> bytes)
        : _reading(std::move(reading))
        , _isInterlaced(png_get_interlace_type(_reading->Png(), _reading->Info()) != PNG_INTERLACE_NONE)
        , _hasAlpha(png_get_valid(_reading->Png(), _reading->Info(), PNG_INFO_tRNS)
                    || (png_get_color_type(_reading->Png(), _reading->Info()) & PNG_COLOR_MASK_ALPHA))
        , _colorSpace(ColorSpaceOf(_reading->Png(), _reading->Info()))
        , _isDeep(png_get_bit_depth(_reading->Png(), _reading->Info()) == 16 && _colorSpace.isValid())
        , _toSrgb(_isDeep ? _colorSpace.transformationToColorSpace(QColorSpace::SRgb) : QColorTransform())
    {
        const PixelSize stored{int(png_get_image_width(_reading->Png(), _reading->Info())),
                               int(png_get_image_height(_reading->Png(), _reading->Info()))};
        const Exif exif = Exif::OfFile(bytes);
        _info = {IsSideways(exif.orientation) ? stored.Transposed() : stored, exif.orientation, exif.tags};
    }

    int64_t MemoryNeeded(PixelSize wanted) const override
    {
        const PixelSize stored = StoredSize();
        const PixelSize reduced = StoredSizeFor(wanted);
        // The library holds two rows as stored, of up to eight bytes a pixel, and one as it is handed over, and 16-bit
        // samples are rounded into another.
        const int64_t rows = BytesFor({stored.width, 1}, 8 * 2 + kChannels + (_isDeep ? 8 + kChannels : 0));
        if (IsReadWhole(reduced)) {
            const int64_t deep = _isDeep ? BytesFor(stored, 8) : 0;
            return rows + BytesFor({1, stored.height}, sizeof(png_bytep)) + deep + UprightBytes(stored);
        }
        return rows + RowReducer::SumBytes(reduced, !_isInterlaced) + UprightBytes(reduced);
    }

    QImage Decode(PixelSize wanted) override
    {
        const PixelSize reduced = StoredSizeFor(wanted);
        if (!SetUpRgba(*_reading, IsReadWhole(reduced), _isDeep))
            return {};
        QImage image = IsReadWhole(reduced) ? DecodeWhole()
                       : _isInterlaced      ? DecodePasses(reduced)
                                            : DecodeRows(reduced);
        if (image.isNull())
            return {};
        if (!_isDeep)
            image.setColorSpace(_colorSpace);
        return Upright(image, _info.orientation);
    }

private:
    /// An interlaced picture that is not shrunk is put together by the library, in the result itself.
    bool IsReadWhole(PixelSize reduced) const { return _isInterlaced && reduced == StoredSize(); }

    /// Pixels as they came from the library, of `count` pixels, as 8-bit premultiplied R, G, B and A: in place, or
    /// where they are of 16 bits, turned into sRGB and rounded into a row of this reader's own.
    const uint8_t* Shown(uint8_t* pixels, int count)
    {
        uint8_t* shown = pixels;
        if (_isDeep) {
            QImage deep(pixels, count, 1, QImage::Format_RGBA64);
            deep.applyColorTransform(_toSrgb);
            _rounded.resize(size_t(count) * kChannels);
            const auto* samples = reinterpret_cast<const uint16_t*>(pixels);
            for (size_t sample = 0; sample < _rounded.size(); ++sample)
                _rounded[sample] = uint8_t((samples[sample] * 255u + 32767u) / 65535u);
            shown = _rounded.data();
        }
        if (_hasAlpha)
            Premultiply(shown, size_t(count));
        return shown;
    }

    /// Bytes of a row as the library hands it over.
    size_t RowBytes(int width) const { return size_t(width) * kChannels * (_isDeep ? 2 : 1); }

    QImage DecodeWhole()
    {
        const PixelSize stored = StoredSize();
        QImage image(stored.width, stored.height,
                     _isDeep ? QImage::Format_RGBA64 : QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull())
            return {};
        std::vector<png_bytep> rows(size_t(stored.height));
        for (int row = 0; row < stored.height; ++row)
            rows[size_t(row)] = image.scanLine(row);
        if (!_reading->ReadWhole(rows.data()))
            return {};
        if (_isDeep) {
            image.applyColorTransform(_toSrgb);
            image.convertTo(QImage::Format_RGBA8888_Premultiplied);
        } else if (_hasAlpha) {
            for (int row = 0; row < stored.height; ++row)
                Premultiply(image.scanLine(row), size_t(stored.width));
        }
        return image;
    }

    QImage DecodeRows(PixelSize reduced)
    {
        const PixelSize stored = StoredSize();
        RowReducer result(stored, reduced, QImage::Format_RGBA8888_Premultiplied);
        std::vector<uint8_t> row(RowBytes(stored.width));
        for (int y = 0; y < stored.height; ++y) {
            if (IsStopped() || !_reading->ReadRow(row.data()))
                return {};
            if (!result.AddRows(y, Shown(row.data(), stored.width), 1))
                return {};
        }
        return result.Result();
    }

    QImage DecodePasses(PixelSize reduced)
    {
        const PixelSize stored = StoredSize();
        RowReducer result(stored, reduced, QImage::Format_RGBA8888_Premultiplied);
        std::vector<uint8_t> row(RowBytes(stored.width));
        constexpr int kPasses = 7;
        for (int pass = 0; pass < kPasses; ++pass) {
            const auto columns = int(PNG_PASS_COLS(uint32_t(stored.width), pass));
            const auto rows = int(PNG_PASS_ROWS(uint32_t(stored.height), pass));
            // The library passes over the passes that hold no pixels.
            if (columns == 0 || rows == 0)
                continue;
            for (int passRow = 0; passRow < rows; ++passRow) {
                if (IsStopped() || !_reading->ReadRow(row.data()))
                    return {};
                const auto y = int(PNG_ROW_FROM_PASS_ROW(uint32_t(passRow), pass));
                const uint8_t* pixels = Shown(row.data(), columns);
                if (!result.Add(y, pixels, int(PNG_PASS_START_COL(pass)), 1 << PNG_PASS_COL_SHIFT(pass), columns))
                    return {};
            }
        }
        return result.Result();
    }

    const std::unique_ptr<PngReading> _reading;
    const bool _isInterlaced;
    const bool _hasAlpha;
    const QColorSpace _colorSpace; ///< Invalid for sRGB.
    const bool _isDeep;            ///< Whether 16-bit samples are turned into sRGB before they are rounded.
    /// Made once a picture: making it takes far longer than turning a row.
    const QColorTransform _toSrgb;
    std::vector<uint8_t> _rounded; ///< A row of them, rounded.
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenPngPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    constexpr size_t kSignatureLength = 8;
    if (bytes.size() < kSignatureLength || png_sig_cmp(bytes.data(), 0, kSignatureLength))
        return nullptr;
    auto reading = std::make_unique<PngReading>(stream);
    if (!reading->IsOpen() || !reading->ReadHeader())
        return nullptr;
    return std::make_unique<PngPhotoDecoder>(std::move(reading), bytes);
}

} // namespace AV
