#include "platform/media/stills/HeifItems.h"

#include "platform/media/stills/CodedPictureSize.h"

#include <algorithm>
#include <string_view>

namespace AV {
namespace {

constexpr uint32_t FourCc(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8
           | uint32_t(uint8_t(code[3]));
}

/// Big-endian numbers from outside, read in turn. Reading past the end fails it for good and reads zeros.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes)
        : _bytes(bytes)
    {
    }

    bool IsValid() const { return _isValid; }
    size_t Left() const { return _bytes.size() - _at; }

    uint64_t Number(int byteCount)
    {
        if (Left() < size_t(byteCount)) {
            _isValid = false;
            _at = _bytes.size();
            return 0;
        }
        uint64_t number = 0;
        for (int i = 0; i < byteCount; ++i)
            number = number << 8 | _bytes[_at++];
        return number;
    }
    uint8_t U8() { return uint8_t(Number(1)); }
    uint16_t U16() { return uint16_t(Number(2)); }
    uint32_t U32() { return uint32_t(Number(4)); }

    std::span<const uint8_t> Take(size_t length)
    {
        if (Left() < length) {
            _isValid = false;
            _at = _bytes.size();
            return {};
        }
        const auto taken = _bytes.subspan(_at, length);
        _at += length;
        return taken;
    }
    std::span<const uint8_t> Rest() { return Take(Left()); }

private:
    std::span<const uint8_t> _bytes;
    size_t _at = 0;
    bool _isValid = true;
};

/// Calls `each(type, body)` for the boxes that `bytes` hold, in order, until it answers false. False where a box
/// does not fit or `each` answered false.
template <typename Each>
bool ForEachBox(std::span<const uint8_t> bytes, Each&& each)
{
    Cursor cursor(bytes);
    while (cursor.Left() > 0) {
        uint64_t size = cursor.U32();
        const uint32_t type = cursor.U32();
        constexpr uint64_t kHeader = 8, kLargeHeader = 16;
        uint64_t header = kHeader;
        if (size == 1) {
            size = cursor.Number(8);
            header = kLargeHeader;
        } else if (size == 0) {
            size = cursor.Left() + kHeader;
        }
        if (!cursor.IsValid() || size < header || size - header > cursor.Left())
            return false;
        if (!each(type, cursor.Take(size - header)))
            return false;
    }
    return true;
}

/// The size of a grid or overlay picture's canvas, as its data states it after `skipped` bytes of its own.
std::optional<PixelSize> CanvasSize(std::span<const uint8_t> data, size_t skipped)
{
    Cursor cursor(data);
    cursor.U8(); // version
    const uint8_t flags = cursor.U8();
    cursor.Take(skipped);
    const int fieldBytes = (flags & 1) ? 4 : 2;
    const uint64_t width = cursor.Number(fieldBytes), height = cursor.Number(fieldBytes);
    constexpr uint64_t kLongest = 1 << 30;
    if (!cursor.IsValid() || width > kLongest || height > kLongest)
        return std::nullopt;
    return PixelSize{int(width), int(height)};
}

/// Whether `count` parts of `side` pixels each fill `canvas` pixels, none lying wholly beyond it.
bool Fills(int64_t count, int64_t side, int64_t canvas)
{
    return count * side >= canvas && (count - 1) * side < canvas;
}

/// Whether a picture is coded at its declared size: it may be coded a little larger, to whole blocks of the codec,
/// and cropped to its size, never smaller.
bool IsCodedAt(PixelSize declared, PixelSize coded)
{
    constexpr int kBlock = 64;
    const auto holds = [](int declaredSide, int codedSide) {
        return codedSide >= declaredSide && codedSide <= (int64_t(declaredSide) + kBlock - 1) / kBlock * kBlock;
    };
    return holds(declared.width, coded.width) && holds(declared.height, coded.height);
}

/// Each once: a picture may be laid many times over, and is judged once.
std::vector<uint32_t> Distinct(std::vector<uint32_t> items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

} // namespace

std::optional<HeifItems> HeifItems::Read(std::span<const uint8_t> bytes)
{
    // What follows the boxes that describe the pictures is not read: it may be cut or padded.
    HeifItems items(bytes);
    std::optional<bool> isMetaRead;
    ForEachBox(bytes, [&](uint32_t type, std::span<const uint8_t> body) {
        if (type == FourCc("meta"))
            isMetaRead = items.ReadMeta(body);
        return !isMetaRead;
    });
    if (!isMetaRead.value_or(false))
        return std::nullopt;
    return items;
}

bool HeifItems::ReadMeta(std::span<const uint8_t> meta)
{
    Cursor cursor(meta);
    cursor.U32(); // version and flags
    return cursor.IsValid() && ForEachBox(cursor.Rest(), [&](uint32_t type, std::span<const uint8_t> body) {
               switch (type) {
               case FourCc("iinf"):
                   return ReadItemInfo(body);
               case FourCc("iloc"):
                   return ReadLocations(body);
               case FourCc("iref"):
                   return ReadReferences(body);
               case FourCc("iprp"):
                   return ReadProperties(body);
               case FourCc("idat"):
                   _itemData = body;
                   return true;
               case FourCc("pitm"): {
                   Cursor primary(body);
                   const bool isShort = primary.U32() >> 24 == 0; // version and flags
                   _primary = isShort ? primary.U16() : primary.U32();
                   return primary.IsValid();
               }
               default:
                   return true;
               }
           });
}

bool HeifItems::ReadItemInfo(std::span<const uint8_t> box)
{
    Cursor cursor(box);
    const uint8_t version = cursor.U8();
    cursor.Number(3);                    // flags
    cursor.Number(version == 0 ? 2 : 4); // the count, which the boxes themselves give
    return cursor.IsValid() && ForEachBox(cursor.Rest(), [&](uint32_t type, std::span<const uint8_t> body) {
               if (type != FourCc("infe"))
                   return true;
               Cursor entry(body);
               const uint8_t entryVersion = entry.U8();
               entry.Number(3); // flags
               // Entries before the second version name no type: they describe no picture.
               if (entryVersion < 2)
                   return entry.IsValid();
               const auto id = uint32_t(entry.Number(entryVersion == 2 ? 2 : 4));
               entry.U16(); // protection
               _items[id].type = entry.U32();
               return entry.IsValid();
           });
}

bool HeifItems::ReadLocations(std::span<const uint8_t> box)
{
    Cursor cursor(box);
    const uint8_t version = cursor.U8();
    cursor.Number(3); // flags
    const uint8_t sizes = cursor.U8(), moreSizes = cursor.U8();
    const int offsetBytes = sizes >> 4, lengthBytes = sizes & 15, baseOffsetBytes = moreSizes >> 4;
    const int indexBytes = version >= 1 ? moreSizes & 15 : 0;
    const uint32_t count = version < 2 ? cursor.U16() : cursor.U32();
    for (uint32_t i = 0; i < count && cursor.IsValid(); ++i) {
        const auto id = uint32_t(cursor.Number(version < 2 ? 2 : 4));
        Item& item = _items[id];
        item.constructionMethod = version >= 1 ? cursor.U16() & 15 : 0;
        cursor.U16(); // data reference
        item.baseOffset = cursor.Number(baseOffsetBytes);
        const uint16_t extentCount = cursor.U16();
        item.extents.clear();
        for (uint16_t e = 0; e < extentCount && cursor.IsValid(); ++e) {
            cursor.Number(indexBytes);
            const uint64_t offset = cursor.Number(offsetBytes);
            item.extents.push_back({offset, cursor.Number(lengthBytes)});
        }
    }
    return cursor.IsValid();
}

bool HeifItems::ReadReferences(std::span<const uint8_t> box)
{
    Cursor cursor(box);
    const uint8_t version = cursor.U8();
    cursor.Number(3); // flags
    const int idBytes = version == 0 ? 2 : 4;
    return cursor.IsValid() && ForEachBox(cursor.Rest(), [&](uint32_t type, std::span<const uint8_t> body) {
               Cursor reference(body);
               const auto from = uint32_t(reference.Number(idBytes));
               const uint16_t count = reference.U16();
               // The parts of a grid, an overlay or a turned picture are its 'dimg'; an alpha channel or a depth map
               // points to its picture by 'auxl'.
               for (uint16_t i = 0; i < count && reference.IsValid(); ++i) {
                   const auto to = uint32_t(reference.Number(idBytes));
                   if (type == FourCc("dimg"))
                       _items[from].parts.push_back(to);
                   else if (type == FourCc("auxl"))
                       _items[to].auxiliaries.push_back(from);
               }
               return reference.IsValid();
           });
}

bool HeifItems::ReadProperties(std::span<const uint8_t> box)
{
    return ForEachBox(box, [&](uint32_t type, std::span<const uint8_t> body) {
        if (type == FourCc("ipco")) {
            return ForEachBox(body, [&](uint32_t propertyType, std::span<const uint8_t> property) {
                _properties.push_back({propertyType, property});
                return true;
            });
        }
        if (type != FourCc("ipma"))
            return true;
        Cursor cursor(body);
        const uint8_t version = cursor.U8();
        const auto flags = uint32_t(cursor.Number(3));
        const uint32_t count = cursor.U32();
        for (uint32_t i = 0; i < count && cursor.IsValid(); ++i) {
            const auto id = uint32_t(cursor.Number(version < 1 ? 2 : 4));
            const uint8_t associations = cursor.U8();
            for (uint8_t a = 0; a < associations && cursor.IsValid(); ++a) {
                // The highest bit tells whether the property is essential; the rest is its index from 1.
                const uint16_t index = (flags & 1) ? cursor.U16() & 0x7fff : cursor.U8() & 0x7f;
                _items[id].properties.push_back(index);
            }
        }
        return cursor.IsValid();
    });
}

const HeifItems::Item* HeifItems::Find(uint32_t item) const
{
    const auto found = _items.find(item);
    return found == _items.end() ? nullptr : &found->second;
}

std::span<const uint8_t> HeifItems::PropertyOf(const Item& item, uint32_t type) const
{
    for (const uint16_t index : item.properties) {
        if (index >= 1 && index <= _properties.size() && _properties[index - 1].type == type)
            return _properties[index - 1].body;
    }
    return {};
}

std::optional<PixelSize> HeifItems::DeclaredSize(const Item& item) const
{
    Cursor cursor(PropertyOf(item, FourCc("ispe")));
    cursor.U32(); // version and flags
    const uint32_t width = cursor.U32(), height = cursor.U32();
    constexpr uint32_t kLongest = 1 << 30;
    if (!cursor.IsValid() || width > kLongest || height > kLongest)
        return std::nullopt;
    return PixelSize{int(width), int(height)};
}

int HeifItems::BitsPerSample(const Item& item) const
{
    Cursor cursor(PropertyOf(item, FourCc("pixi")));
    cursor.U32(); // version and flags
    int most = 8;
    for (uint8_t channels = cursor.U8(); channels > 0 && cursor.IsValid(); --channels)
        most = std::max(most, int(cursor.U8()));
    return most;
}

std::optional<std::span<const uint8_t>> HeifItems::DataOf(const Item& item, std::vector<uint8_t>& joined) const
{
    std::vector<std::span<const uint8_t>> parts;
    size_t total = 0;
    for (const Extent& extent : item.extents) {
        std::span<const uint8_t> source;
        switch (item.constructionMethod) {
        case 0:
            source = _bytes.subspan(size_t(std::min<uint64_t>(item.baseOffset, _bytes.size())));
            break;
        case 1:
            // The library reads an item of the 'idat' box from its start, whatever base offset it states, and
            // others from there: the two readings of such an item would differ.
            if (item.baseOffset != 0)
                return std::nullopt;
            source = _itemData;
            break;
        default:
            return std::nullopt;
        }
        if (extent.offset > source.size())
            return std::nullopt;
        // A length of nought reaches to the end.
        const uint64_t length = extent.length == 0 ? source.size() - extent.offset : extent.length;
        // Extents may repeat bytes, but never hold more than the file.
        if (length > source.size() - extent.offset || length > _bytes.size() - total)
            return std::nullopt;
        parts.push_back(source.subspan(size_t(extent.offset), size_t(length)));
        total += size_t(length);
    }
    if (parts.size() == 1)
        return parts.front();
    joined.clear();
    for (const auto part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return std::span<const uint8_t>(joined);
}

std::optional<PixelSize> HeifItems::DeclaredSizeOf(uint32_t item) const
{
    const Item* found = Find(item);
    return found ? DeclaredSize(*found) : std::nullopt;
}

std::variant<HeifItems::Decoding, PhotoFailure> HeifItems::DecodingOf(uint32_t item) const
{
    auto decoding = DecodingOf(item, 0);
    auto* picture = std::get_if<Decoding>(&decoding);
    const Item* found = Find(item);
    if (!picture || !found)
        return decoding;
    // Its alpha channel is decoded with it, and held beside it; other auxiliary pictures are not decoded.
    for (const uint32_t auxiliary : found->auxiliaries) {
        const Item* alpha = Find(auxiliary);
        if (!alpha || !IsAlpha(*alpha))
            continue;
        const auto alphaDecoding = DecodingOf(auxiliary, 1);
        if (const auto* failure = std::get_if<PhotoFailure>(&alphaDecoding))
            return *failure;
        const Decoding& decoded = std::get<Decoding>(alphaDecoding);
        const int64_t canvasPixels = decoded.isComposed ? int64_t(decoded.canvas.width) * decoded.canvas.height : 0;
        picture->partPixels += canvasPixels + decoded.partPixels;
    }
    return decoding;
}

bool HeifItems::IsAlpha(const Item& item) const
{
    Cursor cursor(PropertyOf(item, FourCc("auxC")));
    cursor.U32(); // version and flags
    const std::span<const uint8_t> rest = cursor.Rest();
    const std::string_view type(reinterpret_cast<const char*>(rest.data()),
                                std::find(rest.begin(), rest.end(), 0) - rest.begin());
    return type == "urn:mpeg:hevc:2015:auxid:1" || type == "urn:mpeg:mpegB:cicp:systems:auxiliary:alpha";
}

std::variant<HeifItems::Decoding, PhotoFailure> HeifItems::DecodingOf(uint32_t id, int depth) const
{
    // A grid of coded tiles, or an overlay of grids, are as deep as pictures go.
    constexpr int kDeepest = 2;
    const Item* item = Find(id);
    const std::optional<PixelSize> declared = item ? DeclaredSize(*item) : std::nullopt;
    if (depth > kDeepest || !declared)
        return PhotoFailure::Damaged;

    switch (item->type) {
    case FourCc("hvc1"):
    case FourCc("av01"): {
        const std::optional<PixelSize> coded = CodedSize(*item);
        if (!coded || !IsCodedAt(*declared, *coded))
            return PhotoFailure::Damaged;
        return Decoding{.canvas = *coded,
                        .partPixels = int64_t(coded->width) * coded->height,
                        .bitsPerSample = BitsPerSample(*item)};
    }
    case FourCc("grid"):
        return GridDecoding(*item, *declared, depth);
    case FourCc("iovl"):
        return OverlayDecoding(*item, *declared, depth);
    case FourCc("iden"):
        // The picture itself, turned or cropped.
        if (item->parts.size() != 1)
            return PhotoFailure::Damaged;
        return DecodingOf(item->parts.front(), depth + 1);
    default:
        return PhotoFailure::NotSupported;
    }
}

std::variant<HeifItems::Decoding, PhotoFailure> HeifItems::GridDecoding(const Item& grid, PixelSize declared,
                                                                        int depth) const
{
    std::vector<uint8_t> joined;
    const std::optional<std::span<const uint8_t>> data = DataOf(grid, joined);
    constexpr size_t kCountBytes = 2;
    const std::optional<PixelSize> canvas = data ? CanvasSize(*data, kCountBytes) : std::nullopt;
    if (!canvas || *canvas != declared)
        return PhotoFailure::Damaged;
    const int rows = (*data)[2] + 1, columns = (*data)[3] + 1;
    if (grid.parts.size() != size_t(rows) * size_t(columns))
        return PhotoFailure::Damaged;

    // Tiles are all of one size, which the library lays in rows from the top left.
    Decoding decoding{.canvas = *canvas, .isComposed = true, .bitsPerSample = BitsPerSample(grid)};
    std::optional<PixelSize> tileSize;
    int64_t largestTile = 0;
    for (const uint32_t tile : Distinct(grid.parts)) {
        const Item* item = Find(tile);
        const std::optional<PixelSize> size = item ? DeclaredSize(*item) : std::nullopt;
        if (!size || (tileSize && *size != *tileSize))
            return PhotoFailure::Damaged;
        tileSize = size;
        const auto tileDecoding = DecodingOf(tile, depth + 1);
        if (const auto* failure = std::get_if<PhotoFailure>(&tileDecoding))
            return *failure;
        const Decoding& decoded = std::get<Decoding>(tileDecoding);
        if (decoded.isComposed)
            return PhotoFailure::Damaged;
        largestTile = std::max(largestTile, decoded.partPixels);
        decoding.bitsPerSample = std::max(decoding.bitsPerSample, decoded.bitsPerSample);
    }
    if (!Fills(columns, tileSize->width, canvas->width) || !Fills(rows, tileSize->height, canvas->height))
        return PhotoFailure::Damaged;
    decoding.partPixels = largestTile * std::min(rows * columns, kDecodingThreads);
    return decoding;
}

std::variant<HeifItems::Decoding, PhotoFailure> HeifItems::OverlayDecoding(const Item& overlay, PixelSize declared,
                                                                           int depth) const
{
    std::vector<uint8_t> joined;
    const std::optional<std::span<const uint8_t>> data = DataOf(overlay, joined);
    constexpr size_t kFillBytes = 8;
    const std::optional<PixelSize> canvas = data ? CanvasSize(*data, kFillBytes) : std::nullopt;
    if (!canvas || *canvas != declared || overlay.parts.empty())
        return PhotoFailure::Damaged;

    // The pictures laid on it are decoded in turn, each whole.
    Decoding decoding{.canvas = *canvas, .isComposed = true, .bitsPerSample = BitsPerSample(overlay)};
    for (const uint32_t part : Distinct(overlay.parts)) {
        const auto partDecoding = DecodingOf(part, depth + 1);
        if (const auto* failure = std::get_if<PhotoFailure>(&partDecoding))
            return *failure;
        // A part that is composed itself holds its canvas beside its own parts.
        const Decoding& decoded = std::get<Decoding>(partDecoding);
        const int64_t canvasPixels = decoded.isComposed ? int64_t(decoded.canvas.width) * decoded.canvas.height : 0;
        decoding.partPixels = std::max(decoding.partPixels, canvasPixels + decoded.partPixels);
        decoding.bitsPerSample = std::max(decoding.bitsPerSample, decoded.bitsPerSample);
    }
    return decoding;
}

std::optional<PixelSize> HeifItems::CodedSize(const Item& item) const
{
    const bool isHevc = item.type == FourCc("hvc1");
    const std::span<const uint8_t> configuration = PropertyOf(item, FourCc(isHevc ? "hvcC" : "av1C"));
    std::vector<uint8_t> joined;
    const std::optional<std::span<const uint8_t>> data = DataOf(item, joined);
    if (configuration.empty() || !data)
        return std::nullopt;
    return isHevc ? HevcPictureSize(configuration, *data) : Av1PictureSize(configuration, *data);
}

} // namespace AV
