#include "img/text/TextLayerImpl2.h"

#include "img/engine/ArchiveItem.h"

#include <boost/endian/conversion.hpp>

namespace IMGEngine {
namespace {

// The letters are one byte block of records, each of little-endian 32-bit fields: code, font, look, kerning and,
// since version 3, leading. Before version 2 each letter was an element.
constexpr char kVersionAttribute[] = "Ver";
constexpr long kVersionWithoutLeading = 2;
constexpr long kCurrentVersion = 3;
constexpr long kFieldBytes = 4;

std::vector<TextLetter2> ReadRecords(const ArchiveItem& item, bool hasLeading)
{
    std::vector<TextLetter2> letters;
    if (!item.HasBinary())
        return letters;

    const long recordBytes = (hasLeading ? 5 : 4) * kFieldBytes;
    const Value& block = item.GetValue();
    for (long offset = 0; offset + recordBytes <= block.GetDataLength(); offset += recordBytes) {
        const auto field = [&](long i) {
            return boost::endian::load_little_s32(block.AsData() + offset + i * kFieldBytes);
        };
        letters.push_back({field(0), field(1), field(2), field(3), hasLeading ? field(4) : 0});
    }
    return letters;
}

} // namespace

void TextLayerImpl2::WriteLayerDescription(ArchiveItem& parent) const
{
    std::vector<unsigned char> block;
    for (long i = 0; i < GetLetterCount(); ++i) {
        const TextLetter2 letter = GetLetter(i);
        for (const int32_t field :
             {int32_t{letter.code}, letter.fontID, letter.lookID, letter.kerning, letter.leading}) {
            block.resize(block.size() + kFieldBytes);
            boost::endian::store_little_s32(&*(block.end() - kFieldBytes), field);
        }
    }

    ArchiveItem& letters = parent.AddChild(ArchiveItem(kLayerElement)).AddChild(ArchiveItem(kLettersElement));
    letters.AddAttribute(kVersionAttribute, kCurrentVersion);
    letters.SetBinary(block.data(), block.size());
}

void TextLayerImpl2::ReadLayerDescription(const ArchiveItem& parent)
{
    const ArchiveItem& layer = parent.GetChild(kLayerElement);
    if (layer.GetName().empty())
        return;

    const ArchiveItem& letters = layer.GetChild(kLettersElement);
    const long version = letters.GetAttributeAsLong(kVersionAttribute);
    const bool isBlock = version == kCurrentVersion || version == kVersionWithoutLeading;

    _provider->ClearLists();
    _fontObjects.clear();
    const auto stored = isBlock ? ReadRecords(letters, version == kCurrentVersion) : ReadLetterElements(letters);
    for (const TextLetter2& letter : stored)
        _provider->AddLetter(letter);
    _isLayoutValid = false;
}

} // namespace IMGEngine
