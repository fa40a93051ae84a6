#include "base/Log.h"
#include "base/Text.h"
#include "platform/media/stills/Exif.h"
#include "platform/media/stills/JpegReading.h"
#include "platform/media/stills/JpegScans.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <QColorSpace>

#include <algorithm>

#include <jerror.h>

namespace AV {
namespace {

/// Huffman coding takes at least a bit for each block of a first scan, whose data is followed by that of the other
/// scans: a first scan of more blocks than twice the bits of coded data would be made up mostly from nothing.
/// Restart markers hold no coded block, so their bytes are not counted.
constexpr int64_t kMostHuffmanBlocksPerByte = 16;
/// Arithmetic coding may end a scan's data early by design, leave the rest to be decoded from zeros and code a plain
/// block in a small part of a bit, so that its data bounds the work of decoding it only loosely: its blocks may take
/// two thirds of a microsecond each. The blocks of all its scans together are limited to this many for each byte of the
/// scans' coded data, far more than a photo's, beside those that any file may take, a sixth of a second's.
constexpr int64_t kMostArithmeticBlocksPerByte = 64;
constexpr int64_t kArithmeticBlocksOfAnyFile = int64_t(1) << 18;
/// The work of a picture of several scans is the blocks of its scans, each a pass over the blocks of its components.
/// Encoders pass over every block five times or so, in ten scans or so; of a file of more, the scans that these
/// passes allow are read, however small their data.
constexpr int kMostPasses = 16;
constexpr int kLargestDivisor = 8;
/// Scans that the library refuses, each left out at the cost of reading the file anew; past them, the picture is the
/// one of the scans before the next that it refuses.
constexpr int kMostScansLeftOut = 2;

/// JPEG, decoded by the format's own library at a half, a quarter or an eighth of its size where that is enough, for a
/// fraction of the work, and sharp; the rest of the way is scaled afterwards. A picture stored in one scan is decoded
/// a few rows of blocks at a time; one of several holds every coefficient until the last scan is read, and at an
/// eighth passes over the scans of AC coefficients that no pixel is made from. A file that ends before half of its
/// first scan is damaged; one that ends later is shown as far as it goes, as cameras and downloads that are cut short
/// leave them, and no scan after one that ends early is read. Data damaged within a scan is made up as far as the next
/// restart marker, and the picture is shown. A scan that the library refuses to read, as one whose tables come after
/// it, is left out as the scans that no pixel of an eighth is made from are, so that a photo whose icon is shown is
/// shown at every size.
class JpegPhotoDecoder : public PhotoDecoder {
public:
    JpegPhotoDecoder(std::unique_ptr<JpegReading> reading, std::span<const uint8_t> bytes)
        : _bytes(bytes)
        , _reading(std::move(reading))
        , _fileSize(int64_t(bytes.size()))
    {
        const jpeg_decompress_struct& info = _reading->Info();
        _isOneScan = !info.progressive_mode && info.comps_in_scan == info.num_components;
        for (int component = 0; component < info.num_components; ++component) {
            const jpeg_component_info& stored = info.comp_info[component];
            // The library rounds each component up to whole units of its sampling.
            const auto roundUp = [](int64_t blocks, int unit) { return (blocks + unit - 1) / unit * unit; };
            _coefficientBytes += roundUp(stored.width_in_blocks, stored.h_samp_factor)
                                 * roundUp(stored.height_in_blocks, stored.v_samp_factor) * int64_t(sizeof(JBLOCK));
        }
        _scanBlocks = BlocksOfScan();
        for (int component = 0; component < info.num_components; ++component)
            _pictureBlocks += BlocksOf(info.comp_info[component]);

        // At an eighth, the components of the finest sampling are made of a pixel a block, from its DC coefficient
        // alone; the library makes the others larger, from some of their AC coefficients too.
        jpeg_decompress_struct& scaled = _reading->Info();
        scaled.scale_num = 1;
        scaled.scale_denom = kLargestDivisor;
        if (scaled.progressive_mode && _reading->CalculateSizes()) {
            for (int component = 0; component < info.num_components; ++component) {
                if (info.comp_info[component].DCT_scaled_size == 1)
                    _dcAloneComponents.push_back(info.comp_info[component].component_id);
            }
        }

        const Exif exif = Exif::OfFile(bytes);
        const PixelSize stored{int(info.image_width), int(info.image_height)};
        _info = {IsSideways(exif.orientation) ? stored.Transposed() : stored, exif.orientation, exif.tags};
    }

    int64_t MemoryNeeded(PixelSize wanted) const override
    {
        return LibraryBytes() + UprightBytes(DecodedSize(DivisorFor(wanted)));
    }

    double WorkNeeded(PixelSize wanted) const override
    {
        // Each scan decodes its coefficients of each of its blocks, as far as the passes allow.
        constexpr int kCoefficients = 64;
        if (_isOneScan)
            return kCoefficients * double(_pictureBlocks);
        const bool isAnEighth = IsAnEighth(DivisorFor(wanted));
        int64_t blocks = 0;
        double samples = 0;
        for (const JpegScans::Scan& scan : Scans().Scans()) {
            if (isAnEighth && JpegScans::IsAcScanOf(scan, _dcAloneComponents))
                continue;
            blocks += BlocksOf(scan);
            if (blocks > MostScanBlocks())
                break;
            const int coefficients = std::clamp(scan.spectralEnd - scan.spectralStart + 1, 1, kCoefficients);
            samples += coefficients * double(BlocksOf(scan));
        }
        return samples;
    }

    QImage Decode(PixelSize wanted) override
    {
        const int divisor = DivisorFor(wanted);
        const bool isAnEighth = IsAnEighth(divisor);
        _scanBytes = Scans().CodedBytes();
        if (isAnEighth && !ReadAnew(Scans().WithoutAcScansOf(_dcAloneComponents)))
            return Failed();
        const jpeg_decompress_struct& info = _reading->Info();
        if (!info.arith_code && _scanBlocks > kMostHuffmanBlocksPerByte * _scanBytes) {
            _why = Base::Format("a first scan of %lld blocks in %lld bytes of coded data, fewer than a bit a block",
                                (long long)_scanBlocks, (long long)_scanBytes);
            _failure = PhotoFailure::Damaged;
            return {};
        }
        if (IsPastArithmeticBound()) {
            _why = ArithmeticBound();
            _failure = PhotoFailure::TooLarge;
            return {};
        }
        const std::optional<J_COLOR_SPACE> output = OutputSpace(info.jpeg_color_space);
        if (!output) {
            _failure = PhotoFailure::NotSupported;
            return {};
        }

        QImage image = ReadPicture(*output, divisor, isAnEighth);
        for (int leftOut = 0; image.isNull() && _refusedScan && leftOut <= kMostScansLeftOut; ++leftOut) {
            if (!LeaveOutRefusedScan(leftOut))
                break;
            image = ReadPicture(*output, divisor, isAnEighth);
        }
        if (image.isNull())
            return {};
        if (*output == JCS_CMYK)
            ConvertCmyk(image);
        std::span<const uint8_t> profile;
        if (_reading->ReadColourProfile(profile) && !profile.empty()) {
            image.setColorSpace(QColorSpace::fromIccProfile(
                QByteArray::fromRawData(reinterpret_cast<const char*>(profile.data()), qsizetype(profile.size()))));
        }
        _isDamaged = _reading->IsDamaged() || _hasLeftOutScans;
        return Upright(image, _info.orientation);
    }

private:
    /// The library converts every kind to 8-bit grey or B, G, R and a full alpha, but for the inks, which it leaves
    /// as they are.
    static std::optional<J_COLOR_SPACE> OutputSpace(J_COLOR_SPACE stored)
    {
        switch (stored) {
        case JCS_GRAYSCALE:
            return JCS_GRAYSCALE;
        case JCS_RGB:
        case JCS_YCbCr:
            return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        case JCS_CMYK:
        case JCS_YCCK:
            return JCS_CMYK;
        default:
            return std::nullopt;
        }
    }

    /// As Qt's reader has shown them: the inks as stored by the common programs, whose values run the other way
    /// from the format's, so that each is its part of the black's.
    static void ConvertCmyk(QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            uchar* inks = image.scanLine(y);
            auto* pixels = reinterpret_cast<QRgb*>(inks);
            for (int x = 0; x < image.width(); ++x) {
                const int cyan = inks[4 * x], magenta = inks[4 * x + 1], yellow = inks[4 * x + 2],
                          black = inks[4 * x + 3];
                pixels[x] = qRgb(black * cyan / 255, black * magenta / 255, black * yellow / 255);
            }
        }
    }

    /// Whether the picture is of several scans and decoded at an eighth, where no pixel is made from some of them.
    bool IsAnEighth(int divisor) const { return !_dcAloneComponents.empty() && divisor == kLargestDivisor; }

    /// Reads the header of `bytes`, a copy of the file with some of its scans left out, in place of the file.
    bool ReadAnew(std::vector<uint8_t> bytes)
    {
        _reading.reset();
        _readBytes = std::move(bytes);
        _reading = std::make_unique<JpegReading>(_readBytes);
        return _reading->ReadHeader();
    }

    /// The bytes that the library reads: the file, or a copy of it with some of its scans left out.
    std::span<const uint8_t> ReadBytes() const { return _readBytes.empty() ? _bytes : _readBytes; }

    /// Decodes what `_reading` holds, from its header on. Null where that fails, with the scan that the library
    /// refused, if it was one, in `_refusedScan`.
    QImage ReadPicture(J_COLOR_SPACE output, int divisor, bool isAnEighth)
    {
        jpeg_decompress_struct& info = _reading->Info();
        info.out_color_space = output;
        info.scale_num = 1;
        info.scale_denom = unsigned(divisor);
        info.buffered_image = !_isOneScan;
        // The AC coefficients that are not read would be guessed from the neighbours' DC ones, but the pixels that
        // lack them are made from a block's own DC coefficient alone.
        info.do_block_smoothing = !isAnEighth;
        // The library's own bound, so that no array of its own goes beyond what was reserved for it.
        info.mem->max_memory_to_use = long(LibraryBytes());
        _scanBlocks = BlocksOfScan();
        _refusedScan.reset();
        // The library starts reading the first scan here, and any other in `ReadScans`.
        if (!_reading->Start())
            return Refused();

        QImage image(int(info.output_width), int(info.output_height),
                     output == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        if (image.isNull()) {
            _failure = PhotoFailure::TooLarge;
            return {};
        }
        if (!_isOneScan && !ReadScans())
            return Refused();
        if (!ReadRows(image))
            return Failed();
        return image;
    }

    /// Where reading failed: the library may have refused the scan that it was reading, and not for want of memory.
    QImage Refused()
    {
        const int code = _reading->ErrorCode();
        if (code != 0 && code != JERR_OUT_OF_MEMORY && code != JERR_NO_BACKING_STORE)
            _refusedScan = _reading->Info().input_scan_number;
        return Failed();
    }

    /// Reads anew without the scan that the library refused or, once `leftOut` have been left out, without it and
    /// those after it. False where nothing would be left to read.
    bool LeaveOutRefusedScan(int leftOut)
    {
        const JpegScans scans(ReadBytes());
        const int scan = *_refusedScan;
        const bool isLast = leftOut >= kMostScansLeftOut;
        if (scan < 1 || size_t(scan) > scans.Scans().size() || scans.Scans().size() == 1 || (isLast && scan == 1))
            return false;
        PI_LOG(AREA_PI, LOG_ERROR, "JPEG: shown without scan %d, which the library cannot read%s", scan,
               isLast ? ", and without those after it" : "");
        _hasLeftOutScans = true;
        std::vector<uint8_t> bytes =
            isLast ? scans.WithoutScansFrom(size_t(scan - 1)) : scans.WithoutScan(size_t(scan - 1));
        return ReadAnew(std::move(bytes));
    }

    int DivisorFor(PixelSize wanted) const
    {
        int divisor = wanted.IsEmpty() ? 1 : kLargestDivisor;
        while (divisor > 1
               && (_info.size.width / divisor < wanted.width || _info.size.height / divisor < wanted.height))
            divisor /= 2;
        return divisor;
    }

    /// As the library rounds it.
    PixelSize DecodedSize(int divisor) const
    {
        const PixelSize stored = StoredSize();
        return {(stored.width + divisor - 1) / divisor, (stored.height + divisor - 1) / divisor};
    }

    /// What the library holds: its tables, the file's profile segments, a few rows of blocks of every component as
    /// decoded and upsampled, and for a picture of several scans every coefficient, two bytes for each of its samples.
    int64_t LibraryBytes() const
    {
        constexpr int kBlockRows = 16, kBytesPerColumn = 12;
        constexpr int64_t kTables = int64_t(1) << 20;
        const int64_t rows = BytesFor({StoredSize().width, kBlockRows}, kBytesPerColumn);
        return kTables + _fileSize + rows + (_isOneScan ? 0 : _coefficientBytes);
    }

    /// Surveyed where first needed: the header alone says what most questions need.
    const JpegScans& Scans() const
    {
        if (!_scans)
            _scans.emplace(_bytes);
        return *_scans;
    }

    static int64_t BlocksOf(const jpeg_component_info& component)
    {
        return int64_t(component.width_in_blocks) * component.height_in_blocks;
    }

    /// The blocks that the scan being read covers.
    int64_t BlocksOfScan() const
    {
        const jpeg_decompress_struct& info = _reading->Info();
        int64_t blocks = 0;
        for (int component = 0; component < info.comps_in_scan; ++component)
            blocks += BlocksOf(*info.cur_comp_info[component]);
        return blocks;
    }

    /// The blocks that a scan of the survey covers, of the components of the frame that it names.
    int64_t BlocksOf(const JpegScans::Scan& scan) const
    {
        const jpeg_decompress_struct& info = _reading->Info();
        int64_t blocks = 0;
        for (const int id : scan.components) {
            for (int component = 0; component < info.num_components; ++component) {
                if (info.comp_info[component].component_id == id)
                    blocks += BlocksOf(info.comp_info[component]);
            }
        }
        return blocks;
    }

    int64_t MostScanBlocks() const { return kMostPasses * _pictureBlocks; }

    int64_t MostArithmeticBlocks() const
    {
        return kArithmeticBlocksOfAnyFile + kMostArithmeticBlocksPerByte * _scanBytes;
    }

    /// Whether the blocks of the scans read so far are past what arithmetic coding may take for the bytes of the
    /// scans.
    bool IsPastArithmeticBound() const { return _reading->Info().arith_code && _scanBlocks > MostArithmeticBlocks(); }

    std::string ArithmeticBound() const
    {
        return Base::Format("%lld blocks of arithmetic coding in %lld bytes of scans, more than the %lld that they may "
                            "take",
                            (long long)_scanBlocks, (long long)_scanBytes, (long long)MostArithmeticBlocks());
    }

    std::string ScanBound() const
    {
        return Base::Format(
            "%lld blocks of scans, more than the %d passes over its %lld blocks that a picture may take",
            (long long)_scanBlocks, kMostPasses, (long long)_pictureBlocks);
    }

    /// Whether the data of the first scan ends before half of it, so that most of the picture would be made up. A file
    /// that ends within the header of its first scan ends before it.
    bool EndsEarly() const
    {
        const std::optional<JpegReading::DataEnd>& end = _reading->DataEnded();
        return end && end->scan <= 1 && end->iMcuRow < _reading->Info().total_iMCU_rows / 2;
    }

    /// Reads the scans of a picture of several, up to the last, or to the first after one that ended early, and sets
    /// the picture up for reading those that were read.
    bool ReadScans()
    {
        jpeg_decompress_struct& info = _reading->Info();
        int status = JPEG_ROW_COMPLETED;
        while (status != JPEG_REACHED_EOI && status != JPEG_SUSPENDED) {
            if (!_reading->ConsumeInput(status))
                return false;
            if (EndsEarly())
                return Damaged();
            if (status != JPEG_REACHED_SOS)
                continue;
            _scanBlocks += BlocksOfScan();
            const bool isPastBound = IsPastArithmeticBound() || _scanBlocks > MostScanBlocks();
            if (isPastBound)
                PI_LOG(AREA_PI, LOG_ERROR, "JPEG: shown without scan %d and those after it: %s", info.input_scan_number,
                       IsPastArithmeticBound() ? ArithmeticBound().c_str() : ScanBound().c_str());
            // Not a row of this scan has been read: the picture is the one of the scans before it.
            if (_reading->DataEnded() || isPastBound)
                return _reading->StartOutput(info.input_scan_number - 1);
        }
        return _reading->StartOutput(info.input_scan_number);
    }

    bool ReadRows(QImage& image)
    {
        jpeg_decompress_struct& info = _reading->Info();
        constexpr JDIMENSION kRowsAtOnce = 16;
        JSAMPROW rows[kRowsAtOnce];
        while (info.output_scanline < info.output_height) {
            if (IsStopped())
                return false;
            const JDIMENSION count = std::min(kRowsAtOnce, info.output_height - info.output_scanline);
            for (JDIMENSION row = 0; row < count; ++row)
                rows[row] = image.scanLine(int(info.output_scanline + row));
            if (!_reading->ReadRows(rows, count))
                return false;
            if (EndsEarly())
                return Damaged();
        }
        return true;
    }

    /// Where the file ends before half of its first scan.
    bool Damaged()
    {
        _failure = PhotoFailure::Damaged;
        _why = "the file ends before half of its first scan";
        return false;
    }

    QImage Failed()
    {
        const int code = _reading->ErrorCode();
        if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
            _failure = PhotoFailure::TooLarge;
        return {};
    }

    const std::span<const uint8_t> _bytes;
    mutable std::optional<JpegScans> _scans;
    /// Of a picture of several scans, those whose pixels at an eighth are made from the DC coefficients alone.
    std::vector<int> _dcAloneComponents;
    std::vector<uint8_t> _readBytes; ///< The file without the scans that are left out, where some are.
    std::unique_ptr<JpegReading> _reading;
    const int64_t _fileSize;
    bool _isOneScan = true;
    int64_t _coefficientBytes = 0;
    int64_t _pictureBlocks = 0;      ///< Of all its components.
    int64_t _scanBlocks = 0;         ///< Of the scans that have been read, the one being read included.
    int64_t _scanBytes = 0;          ///< Of the coded data of all scans.
    std::optional<int> _refusedScan; ///< From 1, of the bytes read: the scan that the library last refused.
    bool _hasLeftOutScans = false;
};

/// The size in the frame header, read from the bytes, for a frame that the library refuses; empty where there is none.
PixelSize FrameSizeOf(std::span<const uint8_t> bytes)
{
    const auto word = [&](size_t at) { return int(bytes[at] << 8 | bytes[at + 1]); };
    constexpr uint8_t kTables = 0xC4, kReserved = 0xC8, kArithmeticTables = 0xCC, kScan = 0xDA;
    for (size_t at = 2; at + 9 <= bytes.size() && bytes[at] == 0xFF;) {
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // a fill byte
            continue;
        }
        const bool isFrame =
            (marker & 0xF0) == 0xC0 && marker != kTables && marker != kReserved && marker != kArithmeticTables;
        if (isFrame)
            return {word(at + 7), word(at + 5)};
        if (marker == kScan)
            break;
        at += 2 + size_t(word(at + 2));
    }
    return {};
}

} // namespace

std::unique_ptr<PhotoDecoder> OpenJpegPhoto(std::span<const uint8_t> bytes)
{
    constexpr uint8_t kStart[] = {0xFF, 0xD8, 0xFF};
    if (!std::ranges::equal(bytes.first(std::min(bytes.size(), sizeof kStart)), kStart))
        return nullptr;
    auto reading = std::make_unique<JpegReading>(bytes);
    if (!reading->ReadHeader()) {
        // Samples of 12 bits and lossless coding are valid, in a form that the library was built without.
        const int code = reading->ErrorCode();
        if (code == JERR_BAD_PRECISION || code == JERR_SOF_UNSUPPORTED)
            return UnsupportedPhoto(FrameSizeOf(bytes));
        return nullptr;
    }
    return std::make_unique<JpegPhotoDecoder>(std::move(reading), bytes);
}

} // namespace AV
