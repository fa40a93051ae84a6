#pragma once

#include "platform/media/StillImage.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

namespace AV {

/// The pictures of a HEIF file as its boxes describe them, read the way the decoding library reads them, so that
/// what a picture takes to decode is known before the library allocates it. The library checks only the size that
/// each picture declares, yet decodes a grid or an overlay onto a canvas of the size in its own data, and a coded
/// picture at the size of its parameter sets. The bytes must outlive it.
class HeifItems {
public:
    /// The tiles of a grid that the library decodes at once.
    static constexpr int kDecodingThreads = 4;

    /// What the library holds while it decodes one picture.
    struct Decoding {
        PixelSize canvas;        ///< The picture that it gives, before it is turned or cropped.
        int64_t partPixels = 0;  ///< The coded pictures held at once while they are decoded, in pixels.
        bool isComposed = false; ///< Whether the coded pictures are laid on a canvas of their own.
        int bitsPerSample = 8;   ///< The most of any of its channels.
    };

    /// Nothing where the boxes that describe the pictures cannot be read.
    static std::optional<HeifItems> Read(std::span<const uint8_t> bytes);

    /// How picture `item` is decoded; the reason where it cannot be, before the library tries: its parts contradict
    /// each other (a canvas or a coded picture larger than its picture declares, tiles that do not fill their grid or
    /// reach beyond it), or it is made in a way that the library does not decode.
    std::variant<Decoding, PhotoFailure> DecodingOf(uint32_t item) const;
    /// The photo, where the file names one.
    std::optional<uint32_t> Primary() const { return _primary; }
    std::optional<PixelSize> DeclaredSizeOf(uint32_t item) const;

private:
    struct Extent {
        uint64_t offset = 0;
        uint64_t length = 0;
    };
    struct Item {
        uint32_t type = 0;
        int constructionMethod = 0;
        uint64_t baseOffset = 0;
        std::vector<Extent> extents;
        std::vector<uint16_t> properties;  ///< Indices into `_properties`.
        std::vector<uint32_t> parts;       ///< The items it is derived from, in order.
        std::vector<uint32_t> auxiliaries; ///< The items that belong to it: alpha channels, depth maps.
    };
    struct Property {
        uint32_t type = 0;
        std::span<const uint8_t> body;
    };

    explicit HeifItems(std::span<const uint8_t> bytes)
        : _bytes(bytes)
    {
    }

    bool ReadMeta(std::span<const uint8_t> meta);
    bool ReadItemInfo(std::span<const uint8_t> box);
    bool ReadLocations(std::span<const uint8_t> box);
    bool ReadReferences(std::span<const uint8_t> box);
    bool ReadProperties(std::span<const uint8_t> box);

    std::variant<Decoding, PhotoFailure> DecodingOf(uint32_t item, int depth) const;
    std::variant<Decoding, PhotoFailure> GridDecoding(const Item& grid, PixelSize declared, int depth) const;
    std::variant<Decoding, PhotoFailure> OverlayDecoding(const Item& overlay, PixelSize declared, int depth) const;
    std::optional<PixelSize> CodedSize(const Item& item) const;

    const Item* Find(uint32_t item) const;
    /// The body of the item's first property of `type`; empty where it has none.
    std::span<const uint8_t> PropertyOf(const Item& item, uint32_t type) const;
    std::optional<PixelSize> DeclaredSize(const Item& item) const;
    int BitsPerSample(const Item& item) const;
    bool IsAlpha(const Item& item) const;
    /// The item's data, its extents joined in `joined` where it has several; nothing where they lie outside the file
    /// or hold more than it.
    std::optional<std::span<const uint8_t>> DataOf(const Item& item, std::vector<uint8_t>& joined) const;

    std::span<const uint8_t> _bytes;
    std::span<const uint8_t> _itemData; ///< The body of the 'idat' box.
    std::unordered_map<uint32_t, Item> _items;
    std::vector<Property> _properties;
    std::optional<uint32_t> _primary;
};

} // namespace AV
