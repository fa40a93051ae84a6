#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include <jpeglib.h>

namespace AV {

/// The library's state for decoding one JPEG from bytes in memory, with what it found wrong on the way: where the
/// data of a scan ran out, and the error that stopped it. Each call below answers false where the library reported an
/// error, with its code in `ErrorCode()`.
class JpegReading {
public:
    /// Where the file ended before a scan did: the library makes up the rest of it as blocks of no detail, at the
    /// cost of decoding them.
    struct DataEnd {
        int scan;           ///< From 1; nought within the header of the first.
        JDIMENSION iMcuRow; ///< The rows of blocks of the scan that were complete.
    };

    /// `bytes` must outlive the reading.
    explicit JpegReading(std::span<const uint8_t> bytes);
    JpegReading(const JpegReading&) = delete;
    JpegReading& operator=(const JpegReading&) = delete;
    ~JpegReading();

    jpeg_decompress_struct& Info() { return _info; }
    const jpeg_decompress_struct& Info() const { return _info; }
    const std::optional<DataEnd>& DataEnded() const { return _dataEnd; }
    /// Whether the data of a scan was found damaged: the library makes up the blocks that it cannot decode, up to
    /// the next restart marker or scan, and goes on from there.
    bool IsDamaged() const { return _isDamaged; }
    /// The library's code of the error that stopped the last call, as in jerror.h.
    int ErrorCode() const { return _errorCode; }

    /// Reads as far as the first scan, keeping the colour profile's segments. Called first, and once.
    bool ReadHeader();
    /// The profile as stored, or empty.
    bool ReadColourProfile(std::span<const uint8_t>& profile);
    /// Works out the sizes of the picture and of each component's blocks at the scale set, as `Start` would.
    bool CalculateSizes();
    bool Start();
    bool ReadRows(JSAMPARRAY rows, JDIMENSION count);
    /// Reads the data of one row of blocks, or the markers up to the next scan: `status` is one of the library's
    /// JPEG_REACHED_SOS, JPEG_REACHED_EOI, JPEG_ROW_COMPLETED or JPEG_SCAN_COMPLETED.
    bool ConsumeInput(int& status);
    bool StartOutput(int scan);

private:
    /// Runs `step`, calls into the library that answer whether they succeeded, so that an error that the library
    /// reports ends the step and answers false rather than ending the program. The library reports it by a long jump
    /// back to here, so a step holds nothing that needs destroying.
    template <typename Step>
    bool Run(const Step& step);
    [[noreturn]] static void Fail(j_common_ptr common);
    static void Complain(j_common_ptr common, int level);

    const std::span<const uint8_t> _bytes;
    jpeg_decompress_struct _info{}; ///< Made by the library in `ReadHeader`, and destroyed, where made, by it too.
    jpeg_error_mgr _errors{};
    std::jmp_buf _jump{};
    std::optional<DataEnd> _dataEnd;
    int _errorCode = 0;
    bool _hasWarned = false;
    bool _isDamaged = false;
    JOCTET* _profile = nullptr; ///< Allocated by the library, with `malloc`.
    unsigned _profileLength = 0;
};

} // namespace AV
