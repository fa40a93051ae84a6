#include "platform/media/stills/JpegScans.h"

#include <algorithm>
#include <cstring>

namespace AV {
namespace {

constexpr uint8_t kMarker = 0xFF, kStuffing = 0x00, kFirstRestart = 0xD0, kLastRestart = 0xD7, kEnd = 0xD9,
                  kScan = 0xDA, kTemporary = 0x01;

bool IsRestart(uint8_t marker)
{
    return marker >= kFirstRestart && marker <= kLastRestart;
}

/// Markers that stand alone, with no length after them.
bool StandsAlone(uint8_t marker)
{
    return IsRestart(marker) || marker == 0xD8 || marker == kTemporary;
}

/// Where the next 0xFF lies from `at`, or the end.
size_t NextMarkerByte(std::span<const uint8_t> bytes, size_t at)
{
    if (at >= bytes.size())
        return bytes.size();
    const void* found = std::memchr(bytes.data() + at, kMarker, bytes.size() - at);
    return found ? size_t(static_cast<const uint8_t*>(found) - bytes.data()) : bytes.size();
}

} // namespace

JpegScans::JpegScans(std::span<const uint8_t> bytes)
    : _bytes(bytes)
{
    const auto word = [&](size_t at) { return size_t(bytes[at] << 8 | bytes[at + 1]); };
    size_t at = 2;
    while (true) {
        // The library passes over what is no marker, and over the fill bytes before one.
        at = NextMarkerByte(bytes, at);
        while (at + 1 < bytes.size() && bytes[at + 1] == kMarker)
            ++at;
        if (at + 1 >= bytes.size() || bytes[at + 1] == kEnd)
            return;
        const uint8_t marker = bytes[at + 1];
        if (marker == kStuffing || StandsAlone(marker)) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size())
            return;
        at = marker == kScan ? ReadScan(at) : at + 2 + word(at + 2);
    }
}

size_t JpegScans::ReadScan(size_t at)
{
    const size_t length = size_t(_bytes[at + 2] << 8 | _bytes[at + 3]);
    const size_t data = at + 2 + length;
    constexpr size_t kFixed = 2 + 1 + 3; // the length, the count of components and the spectral and bit positions
    if (data > _bytes.size() || length < kFixed)
        return _bytes.size();
    Scan scan{.at = at};
    const size_t count = _bytes[at + 4];
    if (length < kFixed + 2 * count)
        return _bytes.size();
    for (size_t component = 0; component < count; ++component)
        scan.components.push_back(_bytes[at + 5 + 2 * component]);
    scan.spectralStart = _bytes[at + 5 + 2 * count];
    scan.spectralEnd = _bytes[at + 6 + 2 * count];

    int64_t markerBytes = 0;
    size_t end = data;
    while (true) {
        end = NextMarkerByte(_bytes, end);
        if (end + 1 >= _bytes.size()) {
            end = _bytes.size();
            break;
        }
        const uint8_t next = _bytes[end + 1];
        if (next == kStuffing) {
            end += 2;
        } else if (next == kMarker) {
            ++end;
            ++markerBytes;
        } else if (IsRestart(next)) {
            end += 2;
            markerBytes += 2;
        } else {
            break;
        }
    }
    scan.end = end;
    scan.codedBytes = int64_t(end - data) - markerBytes;
    _scans.push_back(std::move(scan));
    return end;
}

int64_t JpegScans::CodedBytes() const
{
    int64_t bytes = 0;
    for (const Scan& scan : _scans)
        bytes += scan.codedBytes;
    return bytes;
}

bool JpegScans::IsAcScanOf(const Scan& scan, const std::vector<int>& components)
{
    return scan.spectralStart > 0 && std::ranges::all_of(scan.components, [&](int component) {
               return std::ranges::find(components, component) != components.end();
           });
}

template <typename Predicate>
std::vector<uint8_t> JpegScans::Without(const Predicate& isLeftOut) const
{
    std::vector<uint8_t> kept;
    kept.reserve(_bytes.size());
    size_t from = 0;
    for (size_t index = 0; index < _scans.size(); ++index) {
        if (!isLeftOut(index))
            continue;
        kept.insert(kept.end(), _bytes.begin() + ptrdiff_t(from), _bytes.begin() + ptrdiff_t(_scans[index].at));
        from = _scans[index].end;
    }
    kept.insert(kept.end(), _bytes.begin() + ptrdiff_t(from), _bytes.end());
    return kept;
}

std::vector<uint8_t> JpegScans::WithoutAcScansOf(const std::vector<int>& components) const
{
    return Without([&](size_t index) { return IsAcScanOf(_scans[index], components); });
}

std::vector<uint8_t> JpegScans::WithoutScan(size_t index) const
{
    return Without([&](size_t each) { return each == index; });
}

std::vector<uint8_t> JpegScans::WithoutScansFrom(size_t index) const
{
    return Without([&](size_t each) { return each >= index; });
}

} // namespace AV
