#include "platform/media/stills/Exif.h"
#include "platform/media/stills/PhotoDecoder.h"
#include "platform/media/stills/RowReducer.h"
#include "platform/media/stills/TiffRowConverter.h"

#include "base/Log.h"
#include "base/Text.h"

#include <QColorSpace>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include <tiffio.h>

namespace AV {
namespace {

/// How much of the picture is converted at a time, in bytes.
constexpr int64_t kBandSize = int64_t(16) << 20;

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

/// What the library reads from: the stream, and only where it must, the bytes in memory.
struct TiffSource {
    QIODevice& stream;
    std::span<const uint8_t> bytes;
    bool hasError = false; ///< Whether the library has reported an error since this was last cleared.
};

QIODevice& StreamOf(thandle_t source)
{
    return static_cast<TiffSource*>(source)->stream;
}

// The library reads through the stream rather than a mapping, whose pages would count as the program's own.
tmsize_t ReadFrom(thandle_t source, void* data, tmsize_t length)
{
    return StreamOf(source).read(static_cast<char*>(data), length);
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t SeekIn(thandle_t source, toff_t offset, int whence)
{
    QIODevice& stream = StreamOf(source);
    const qint64 base = whence == SEEK_CUR ? stream.pos() : whence == SEEK_END ? stream.size() : 0;
    return stream.seek(base + qint64(offset)) ? toff_t(stream.pos()) : toff_t(-1);
}

int CloseNothing(thandle_t)
{
    return 0;
}

toff_t SizeOf(thandle_t source)
{
    return toff_t(StreamOf(source).size());
}

int MapBytes(thandle_t source, void** data, toff_t* size)
{
    const std::span<const uint8_t> bytes = static_cast<TiffSource*>(source)->bytes;
    if (bytes.empty())
        return 0;
    *data = const_cast<uint8_t*>(bytes.data());
    *size = toff_t(bytes.size());
    return 1;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

/// The library's complaints about a file go to the log, below the error that the caller reports for it.
template <LogLevel level>
int Complain(TIFF*, void*, const char* module, const char* format, va_list arguments)
{
    // A damaged file may draw a complaint for each of its rows: those that are not written are not formatted.
    if (level > g_Log[AREA_PI])
        return 1;
    char text[512];
    std::vsnprintf(text, sizeof(text), format, arguments);
    PI_LOG(AREA_PI, level, "TIFF %s: %s", module ? module : "", text);
    return 1;
}

/// Some of the library's decoders report damaged data and go on as though it were whole, so that a few bytes that
/// claim a large picture are read to its end: errors are noted, for the reading to stop at the first.
int ComplainOfError(TIFF* tiff, void* source, const char* module, const char* format, va_list arguments)
{
    static_cast<TiffSource*>(source)->hasError = true;
    return Complain<LOG_WARN>(tiff, nullptr, module, format, arguments);
}

/// `isMapped`: the library reads the bytes in memory.
Tiff OpenTiff(TiffSource& source, bool isMapped)
{
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kDecodingLimit);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), ComplainOfError, &source);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Complain<LOG_DETAIL>, nullptr);
    source.stream.seek(0);
    // "m": the file is read from the stream, never from the bytes in memory. "D": the directory of its strips or
    // tiles, which may be far larger than the rest of the header, is read only once decoding has its memory.
    return {TIFFClientOpenExt("photo", isMapped ? "rD" : "rmD", &source, ReadFrom, WriteNothing, SeekIn, CloseNothing,
                              SizeOf, MapBytes, UnmapNothing, options.get()),
            TIFFClose};
}

/// The library converts tiles that are stored as they are only from bytes in memory: from a stream it asks for more
/// than a tile holds.
bool IsUncompressedTiled(TIFF* tiff)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    return TIFFIsTiled(tiff) && compression == COMPRESSION_NONE;
}

/// Only for colours that arrive as RGB: the conversion from others ignores their profile.
QColorSpace ColorSpaceOf(TIFF* tiff)
{
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint32_t length = 0;
    void* profile = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    const bool isRgb = photometric == PHOTOMETRIC_RGB || photometric == PHOTOMETRIC_YCBCR;
    if (!isRgb || !TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &length, &profile))
        return {};
    return QColorSpace::fromIccProfile(QByteArray(static_cast<const char*>(profile), qsizetype(length)));
}

/// TIFF, read by the format's own library a band of rows at a time and shrunk as it goes, so that a panorama of
/// any size needs little more than the result. The first picture of the file is the photo.
class TiffPhotoDecoder : public PhotoDecoder {
public:
    TiffPhotoDecoder(std::unique_ptr<TiffSource> source, Tiff tiff, std::span<const uint8_t> bytes)
        : _source(std::move(source))
        , _tiff(std::move(tiff))
        , _fileSize(int64_t(bytes.size()))
        , _isMapped(IsUncompressedTiled(_tiff.get()))
        , _rows(TiffRowConverter::For(_tiff.get()))
    {
        uint32_t width = 0, height = 0;
        uint16_t orientation = ORIENTATION_TOPLEFT;
        TIFFGetField(_tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(_tiff.get(), TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_ORIENTATION, &orientation);
        const PixelSize stored{int(std::min<uint32_t>(width, INT32_MAX)), int(std::min<uint32_t>(height, INT32_MAX))};
        // The file's own orientation tag is the one that EXIF names; the date and place are in its EXIF table.
        const int upright = orientation >= 1 && orientation <= 8 ? orientation : 1;
        _info = {IsSideways(upright) ? stored.Transposed() : stored, upright, Exif::OfFile(bytes).tags};
    }

    int64_t MemoryNeeded(PixelSize wanted) const override
    {
        const PixelSize reduced = StoredSizeFor(wanted);
        const int64_t rowBytes = int64_t(StoredSize().width) * 4;
        // The library holds the directory of the strips or tiles, as two arrays of 64 bits each and the one read
        // from the file; the compressed bytes of the strip or tile that it reads from, whole, which it limits to ten
        // times the bytes decoded and 4 KiB where they are more than 1 MiB; for rows, one row of samples, and for
        // bands, one strip or tile decoded, each plane apart.
        const int64_t directory = int64_t(StrileCount()) * 3 * int64_t(sizeof(uint64_t));
        constexpr int64_t kAlwaysRead = int64_t(1) << 20;
        const int64_t largestStrile = std::max(kAlwaysRead, 10 * StrileSize() + 4096);
        const int64_t compressed = _isMapped ? _fileSize : std::min(largestStrile, _fileSize);
        const int64_t decoded =
            _rows ? int64_t(TIFFScanlineSize64(_tiff.get())) : StrileSize() * (IsContig() ? 1 : SamplesPerPixel());
        const int64_t converted = rowBytes * (_rows ? 1 : BandRows());
        const int64_t sums = RowReducer::SumBytes(reduced, true);
        return directory + compressed + decoded + converted + sums + UprightBytes(reduced);
    }

    QImage Decode(PixelSize wanted) override { return DecodePart(wanted, {}); }

    QImage DecodeMiddle(PixelSize wanted, PixelSize shape) override
    {
        return DecodePart(wanted, StoredMiddleFor(wanted, shape));
    }

private:
    /// `kept`: the part of the reduced picture that is wanted, the whole where it is empty.
    QImage DecodePart(PixelSize wanted, QRect kept)
    {
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_COMPRESSION, &compression);
        if (!TIFFIsCODECConfigured(compression)) {
            PI_LOG(AREA_PI, LOG_WARN, "TIFF: no decoder for compression %d", compression);
            _failure = PhotoFailure::NotSupported;
            return {};
        }

        // Strips that name the same bytes many times would be decoded each time, however few the bytes: together they
        // hold no more than the file beside their directory.
        const int64_t bytes = StrileBytes(), room = _fileSize - DirectoryBytesInFile();
        if (bytes > room) {
            _why = Base::Format("strips or tiles of %lld bytes together, more than the %lld of the file beside their "
                                "directory",
                                (long long)bytes, (long long)room);
            return {};
        }
        if (IsFaxCutShort()) {
            _why = "the codes of a fax end before its rows do";
            return {};
        }

        _source->hasError = false;
        // Packed R, G, B, A bytes, premultiplied.
        RowReducer result(StoredSize(), StoredSizeFor(wanted), QImage::Format_RGBA8888_Premultiplied, kept);
        const bool isRead = _rows ? ReadRows(*_rows, result) : ReadBands(result);
        if (!isRead || result.Result().isNull())
            return {};

        QImage image = result.Result();
        image.setColorSpace(ColorSpaceOf(_tiff.get()));
        return Upright(image, _info.orientation);
    }

    bool IsContig() const
    {
        uint16_t planes = PLANARCONFIG_CONTIG;
        TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_PLANARCONFIG, &planes);
        return planes == PLANARCONFIG_CONTIG;
    }

    int SamplesPerPixel() const
    {
        uint16_t samples = 1;
        TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
        return samples;
    }

    /// Of one strip or tile, decoded.
    int64_t StrileSize() const
    {
        return int64_t(TIFFIsTiled(_tiff.get()) ? TIFFTileSize64(_tiff.get()) : TIFFStripSize64(_tiff.get()));
    }

    /// Strips of samples of the usual kinds, however tall (many files hold the whole picture in one), are read and
    /// converted a row at a time: only the needed rows and columns, but for the rows above them in their strip, which
    /// the library decodes from its start.
    bool ReadRows(const TiffRowConverter& rows, RowReducer& result)
    {
        const QRect needed = result.Needed();
        std::vector<uint8_t> samples(size_t(TIFFScanlineSize64(_tiff.get())));
        std::vector<uint8_t> row(size_t(StoredSize().width) * 4);
        for (int y = FirstRowOfUnit(needed.top()); y <= needed.bottom(); ++y) {
            if (IsStopped() || TIFFReadScanline(_tiff.get(), samples.data(), uint32_t(y), 0) < 0 || _source->hasError)
                return false;
            if (y >= needed.top()) {
                rows.Convert(samples.data(), row.data(), needed.left(), needed.right() + 1);
                if (!result.AddRows(y, row.data(), 1))
                    return false;
            }
        }
        return true;
    }

    /// The rest, converted by the library a whole number of strips or tiles at a time, so that each is decoded once;
    /// only the needed rows, but where colours are shared by rows, from the first row that shares them.
    bool ReadBands(RowReducer& result)
    {
        const int bandRows = BandRows();
        if (bandRows == 0) {
            _failure = PhotoFailure::TooLarge;
            return false;
        }
        char message[1024] = {};
        if (!TIFFRGBAImageOK(_tiff.get(), message)) {
            // A scheme of colours that the library does not convert.
            PI_LOG(AREA_PI, LOG_WARN, "TIFF: %s", message);
            _failure = PhotoFailure::NotSupported;
            return false;
        }
        TIFFRGBAImage reader{};
        if (!TIFFRGBAImageBegin(&reader, _tiff.get(), 1, message)) {
            PI_LOG(AREA_PI, LOG_WARN, "TIFF: %s", message);
            return false;
        }
        // Rows come as they are stored; they are turned upright with the rest of the formats.
        reader.req_orientation = reader.orientation;
        const PixelSize stored = StoredSize();
        const QRect needed = result.Needed();
        const int first = needed.top() - needed.top() % RowsSharingColours();
        // Converted by the library as it writes them, so never cleared.
        const auto band = std::make_unique_for_overwrite<uint32_t[]>(
            size_t(stored.width) * size_t(std::min(bandRows, needed.bottom() + 1 - first)));
        bool isRead = true;
        for (int top = first; top <= needed.bottom() && isRead && !IsStopped();) {
            // Bands end where strips or tiles do.
            const int end = std::min(FirstRowOfUnit(top) + bandRows, needed.bottom() + 1);
            reader.row_offset = top;
            isRead = TIFFRGBAImageGet(&reader, band.get(), uint32_t(stored.width), uint32_t(end - top))
                     && !_source->hasError;
            // The first band may begin above the needed rows, which the result passes over.
            if (isRead)
                isRead = result.AddRows(top, reinterpret_cast<const uint8_t*>(band.get()), end - top);
            top = end;
        }
        TIFFRGBAImageEnd(&reader);
        return isRead;
    }

    /// How many rows share the colour samples of YCbCr, where they are stored for a block of rows; else one.
    int RowsSharingColours() const
    {
        uint16_t photometric = 0, horizontal = 1, vertical = 1;
        TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
        if (photometric != PHOTOMETRIC_YCBCR)
            return 1;
        TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_YCBCRSUBSAMPLING, &horizontal, &vertical);
        return std::max<int>(vertical, 1);
    }

    /// Whether a strip or tile of a fax holds fewer bits than rows, though each row takes at least one: the library
    /// would make up the rest of the picture from nothing, row by row, however many rows the file claims.
    bool IsFaxCutShort() const
    {
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_COMPRESSION, &compression);
        constexpr uint16_t kFaxes[] = {COMPRESSION_CCITTRLE, COMPRESSION_CCITTRLEW, COMPRESSION_CCITTFAX3,
                                       COMPRESSION_CCITTFAX4};
        if (std::ranges::find(kFaxes, compression) == std::end(kFaxes))
            return false;
        const int64_t height = StoredSize().height, unitRows = UnitRows();
        const bool isTiled = TIFFIsTiled(_tiff.get());
        // Strips of each plane follow one another; the last of a plane holds the rows that are left.
        const int64_t stripsPerPlane = (height + unitRows - 1) / unitRows;
        for (uint32_t strile = 0; strile < uint32_t(StrileCount()); ++strile) {
            const int64_t top = int64_t(strile) % stripsPerPlane * unitRows;
            const int64_t rows = isTiled ? unitRows : std::min(unitRows, height - top);
            if (rows > int64_t(TIFFGetStrileByteCount(_tiff.get(), strile)) * 8)
                return true;
        }
        return false;
    }

    /// Of each plane, where they are stored apart. The library's count of strips is one for a tiled picture.
    int64_t StrileCount() const
    {
        return TIFFIsTiled(_tiff.get()) ? int64_t(TIFFNumberOfTiles(_tiff.get()))
                                        : int64_t(TIFFNumberOfStrips(_tiff.get()));
    }

    /// The least that the offsets and the counts of the strips or tiles take of the file, where there are more than
    /// one of each: numbers of 16 bits, the shortest that they may be stored in.
    int64_t DirectoryBytesInFile() const
    {
        const int64_t count = StrileCount();
        constexpr int64_t kShortest = 2;
        return count > 1 ? 2 * count * kShortest : 0;
    }

    /// Of the compressed bytes of all strips or tiles together. The first call reads their directory.
    int64_t StrileBytes() const
    {
        uint64_t bytes = 0;
        for (uint32_t strile = 0; strile < uint32_t(StrileCount()); ++strile)
            bytes += std::min<uint64_t>(TIFFGetStrileByteCount(_tiff.get(), strile), INT32_MAX);
        return int64_t(bytes);
    }

    /// The rows of one strip or tile, at least one and at most the picture's.
    int UnitRows() const
    {
        uint32_t unit = 0;
        if (TIFFIsTiled(_tiff.get()))
            TIFFGetField(_tiff.get(), TIFFTAG_TILELENGTH, &unit);
        else
            TIFFGetFieldDefaulted(_tiff.get(), TIFFTAG_ROWSPERSTRIP, &unit);
        return int(std::clamp<int64_t>(unit, 1, StoredSize().height));
    }

    /// The first row of the strip or tile that holds `row`.
    int FirstRowOfUnit(int row) const { return row - row % UnitRows(); }

    /// How many rows the library converts at a time: whole strips or tiles. None where a row or one strip or tile
    /// would be too large.
    int BandRows() const
    {
        const int64_t rowSize = int64_t(StoredSize().width) * 4;
        if (rowSize > kBandSize)
            return 0;

        const int64_t height = StoredSize().height;
        const int64_t unitRows = UnitRows();
        if (unitRows > kDecodingLimit / rowSize)
            return 0;
        const int64_t units = std::max<int64_t>(1, kBandSize / (rowSize * unitRows));
        return int(std::min(height, units * unitRows));
    }

    const std::unique_ptr<TiffSource> _source; ///< Read by the library until it is closed.
    const Tiff _tiff;
    const int64_t _fileSize;
    const bool _isMapped; ///< Then the pages of the file that it reads are held until it is closed.
    const std::optional<TiffRowConverter> _rows; ///< Where the picture is read a row at a time.
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenTiffPhoto(std::span<const uint8_t> bytes, QIODevice& stream)
{
    // Classic and big, in either byte order.
    constexpr std::string_view kSignatures[] = {{"II*\0", 4}, {"MM\0*", 4}, {"II+\0", 4}, {"MM\0+", 4}};
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 4));
    if (std::ranges::find(kSignatures, start) == std::end(kSignatures))
        return nullptr;
    auto source = std::make_unique<TiffSource>(stream, bytes);
    Tiff tiff = OpenTiff(*source, false);
    if (tiff && IsUncompressedTiled(tiff.get()))
        tiff = OpenTiff(*source, true);
    return tiff ? std::make_unique<TiffPhotoDecoder>(std::move(source), std::move(tiff), bytes) : nullptr;
}

} // namespace AV
