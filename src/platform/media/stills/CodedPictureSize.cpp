#include "platform/media/stills/CodedPictureSize.h"

#include <algorithm>
#include <vector>

namespace AV {
namespace {

/// Bits from outside, highest first. Reading past the end fails it for good and reads zeros.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> bytes)
        : _bytes(bytes)
    {
    }

    bool IsValid() const { return _isValid; }

    uint64_t Bits(int count)
    {
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (_at >= _bytes.size() * 8) {
                _isValid = false;
                return 0;
            }
            value = value << 1 | ((_bytes[_at / 8] >> (7 - _at % 8)) & 1);
            ++_at;
        }
        return value;
    }
    bool Bit() { return Bits(1) != 0; }

    /// An unsigned number of Exp-Golomb code, as HEVC writes them.
    uint64_t ExpGolomb()
    {
        int zeros = 0;
        while (_isValid && !Bit()) {
            if (++zeros > kLongestCode) {
                _isValid = false;
                return 0;
            }
        }
        return (uint64_t(1) << zeros) - 1 + Bits(zeros);
    }

    /// An unsigned number of variable length, as AV1 writes them.
    uint64_t Uvlc()
    {
        int zeros = 0;
        while (_isValid && !Bit())
            ++zeros;
        if (zeros >= kLongestCode)
            return (uint64_t(1) << kLongestCode) - 1;
        return Bits(zeros) + (uint64_t(1) << zeros) - 1;
    }

private:
    static constexpr int kLongestCode = 32;

    std::span<const uint8_t> _bytes;
    size_t _at = 0;
    bool _isValid = true;
};

std::optional<PixelSize> SizeOf(uint64_t width, uint64_t height)
{
    constexpr uint64_t kLongest = 1 << 30;
    if (width == 0 || height == 0)
        return std::nullopt;
    return PixelSize{int(std::min(width, kLongest)), int(std::min(height, kLongest))};
}

/// The larger of the two in either side.
std::optional<PixelSize> Largest(std::optional<PixelSize> a, std::optional<PixelSize> b)
{
    if (!a || !b)
        return a ? a : b;
    return PixelSize{std::max(a->width, b->width), std::max(a->height, b->height)};
}

/// The picture size of an HEVC sequence parameter set, its unit's header included.
std::optional<PixelSize> SequenceParameterSetSize(std::span<const uint8_t> unit)
{
    constexpr int kSequenceParameterSet = 33;
    constexpr size_t kHeaderBytes = 2;
    if (unit.size() <= kHeaderBytes || ((unit[0] >> 1) & 0x3f) != kSequenceParameterSet)
        return std::nullopt;
    // Encoders put a byte of three after two of nought wherever the data would otherwise look like a start code.
    std::vector<uint8_t> payload;
    int zeros = 0;
    for (const uint8_t byte : unit.subspan(kHeaderBytes)) {
        if (zeros >= 2 && byte == 3) {
            zeros = 0;
            continue;
        }
        zeros = byte == 0 ? zeros + 1 : 0;
        payload.push_back(byte);
    }

    BitReader bits(payload);
    bits.Bits(4); // video parameter set
    const auto subLayers = int(bits.Bits(3));
    bits.Bits(1); // temporal nesting
    // The profile, tier and level: the general ones, then those that each sub-layer has.
    constexpr int kProfileBits = 88, kLevelBits = 8, kMostSubLayers = 8;
    bits.Bits(kProfileBits + kLevelBits);
    bool hasProfile[kMostSubLayers] = {}, hasLevel[kMostSubLayers] = {};
    for (int i = 0; i < subLayers; ++i) {
        hasProfile[i] = bits.Bit();
        hasLevel[i] = bits.Bit();
    }
    if (subLayers > 0)
        bits.Bits(2 * (kMostSubLayers - subLayers));
    for (int i = 0; i < subLayers; ++i)
        bits.Bits((hasProfile[i] ? kProfileBits : 0) + (hasLevel[i] ? kLevelBits : 0));
    bits.ExpGolomb(); // its own identifier
    constexpr uint64_t kChroma444 = 3;
    if (bits.ExpGolomb() == kChroma444)
        bits.Bit(); // colour planes apart
    const uint64_t width = bits.ExpGolomb(), height = bits.ExpGolomb();
    return bits.IsValid() ? SizeOf(width, height) : std::nullopt;
}

/// The largest frame of an AV1 sequence header, its unit's header excluded.
std::optional<PixelSize> SequenceHeaderSize(std::span<const uint8_t> header)
{
    BitReader bits(header);
    bits.Bits(3); // profile
    bits.Bit();   // a still picture
    if (bits.Bit()) {
        bits.Bits(5); // the level of its one operating point
    } else {
        bool hasDecoderModel = false;
        int bufferDelayBits = 0;
        if (bits.Bit()) { // timing
            bits.Bits(32 + 32);
            if (bits.Bit())
                bits.Uvlc(); // ticks a picture
            hasDecoderModel = bits.Bit();
            if (hasDecoderModel) {
                bufferDelayBits = int(bits.Bits(5)) + 1;
                bits.Bits(32 + 5 + 5);
            }
        }
        const bool hasDisplayDelay = bits.Bit();
        const int operatingPoints = int(bits.Bits(5)) + 1;
        for (int i = 0; i < operatingPoints && bits.IsValid(); ++i) {
            bits.Bits(12); // which layers
            constexpr uint64_t kHighestWithoutTier = 7;
            if (bits.Bits(5) > kHighestWithoutTier)
                bits.Bit();
            if (hasDecoderModel && bits.Bit())
                bits.Bits(2 * bufferDelayBits + 1);
            if (hasDisplayDelay && bits.Bit())
                bits.Bits(4);
        }
    }
    const int widthBits = int(bits.Bits(4)) + 1, heightBits = int(bits.Bits(4)) + 1;
    const uint64_t width = bits.Bits(widthBits) + 1, height = bits.Bits(heightBits) + 1;
    return bits.IsValid() ? SizeOf(width, height) : std::nullopt;
}

/// The sequence headers among the units of AV1 data, each of which states its size.
std::optional<PixelSize> SequenceHeadersSize(std::span<const uint8_t> units)
{
    std::optional<PixelSize> largest;
    size_t at = 0;
    while (at < units.size()) {
        const uint8_t header = units[at++];
        const int type = (header >> 3) & 15;
        const bool hasExtension = header & 4, hasSize = header & 2;
        at += hasExtension ? 1 : 0;
        uint64_t size = 0;
        if (hasSize) {
            // Seven bits a byte, lowest first, in at most eight bytes.
            for (int i = 0; i < 8 && at < units.size(); ++i) {
                const uint8_t byte = units[at++];
                size |= uint64_t(byte & 0x7f) << (7 * i);
                if (!(byte & 0x80))
                    break;
            }
        } else {
            size = at < units.size() ? units.size() - at : 0;
        }
        if (at > units.size() || size > units.size() - at)
            break;
        constexpr int kSequenceHeader = 1;
        if (type == kSequenceHeader)
            largest = Largest(largest, SequenceHeaderSize(units.subspan(at, size_t(size))));
        at += size_t(size);
    }
    return largest;
}

} // namespace

std::optional<PixelSize> HevcPictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data)
{
    std::optional<PixelSize> largest;
    // The record's fixed fields, then arrays of units of one type each, every unit after two bytes of length.
    constexpr size_t kFixedBytes = 22;
    size_t at = kFixedBytes;
    const size_t arrays = at < configuration.size() ? configuration[at++] : 0;
    for (size_t array = 0; array < arrays && at + 3 <= configuration.size(); ++array) {
        const size_t units = size_t(configuration[at + 1]) << 8 | configuration[at + 2];
        at += 3;
        for (size_t unit = 0; unit < units && at + 2 <= configuration.size(); ++unit) {
            const size_t length = size_t(configuration[at]) << 8 | configuration[at + 1];
            at += 2;
            if (length > configuration.size() - at)
                break;
            largest = Largest(largest, SequenceParameterSetSize(configuration.subspan(at, length)));
            at += length;
        }
    }
    // The library reads four bytes of length before each unit of the data, whatever length the record states.
    for (size_t unit = 0; unit + 4 <= data.size();) {
        const size_t length =
            size_t(data[unit]) << 24 | size_t(data[unit + 1]) << 16 | size_t(data[unit + 2]) << 8 | data[unit + 3];
        unit += 4;
        if (length > data.size() - unit)
            break;
        largest = Largest(largest, SequenceParameterSetSize(data.subspan(unit, length)));
        unit += length;
    }
    return largest;
}

std::optional<PixelSize> Av1PictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data)
{
    // Four bytes of profile, level and sampling come before the units of the configuration.
    constexpr size_t kFixedBytes = 4;
    const auto units = configuration.size() > kFixedBytes ? configuration.subspan(kFixedBytes) : configuration.first(0);
    return Largest(SequenceHeadersSize(units), SequenceHeadersSize(data));
}

} // namespace AV
