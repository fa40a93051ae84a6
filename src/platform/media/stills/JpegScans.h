#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace AV {

/// The scans of a JPEG as its markers lay them out, found in the bytes without decoding any: which components and
/// coefficients each holds, and how many bytes of coded data. Bytes that are no marker are passed over as the
/// format's library passes over them; the survey ends at the end of the picture or of the bytes.
class JpegScans {
public:
    struct Scan {
        size_t at = 0;  ///< Where its header begins, at its marker.
        size_t end = 0; ///< Where its data ends: at the first marker that is not a restart marker, or the file's end.
        std::vector<int> components; ///< Their ids, as the frame header gives them.
        int spectralStart = 0;       ///< Nought for the scans of the DC coefficients.
        int spectralEnd = 0;         ///< The last coefficient that it holds, in zigzag order.
        /// Of its data, without its restart markers: a marker holds no coded block.
        int64_t codedBytes = 0;
    };

    explicit JpegScans(std::span<const uint8_t> bytes);

    const std::vector<Scan>& Scans() const { return _scans; }
    /// Of all scans together.
    int64_t CodedBytes() const;
    /// The file without its scans of AC coefficients of these components.
    std::vector<uint8_t> WithoutAcScansOf(const std::vector<int>& components) const;
    /// The file without the scan at `index` of `Scans()`.
    std::vector<uint8_t> WithoutScan(size_t index) const;
    /// The file without the scan at `index` of `Scans()` and those after it.
    std::vector<uint8_t> WithoutScansFrom(size_t index) const;
    /// Whether the scan is of AC coefficients of these components.
    static bool IsAcScanOf(const Scan& scan, const std::vector<int>& components);

private:
    /// Reads the scan whose header's marker is at `at`; answers where its data ends.
    size_t ReadScan(size_t at);
    /// The file without the scans, by their index, that `isLeftOut` answers true for: the tables and other markers
    /// between them stay.
    template <typename Predicate>
    std::vector<uint8_t> Without(const Predicate& isLeftOut) const;

    std::span<const uint8_t> _bytes;
    std::vector<Scan> _scans;
};

} // namespace AV
