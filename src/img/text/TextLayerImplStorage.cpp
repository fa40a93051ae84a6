#include "img/text/TextLayerImpl.h"

#include "base/Text.h"
#include "img/engine/ArchiveItem.h"

namespace IMGEngine {
namespace {

constexpr char kFontsElement[] = "Fonts";
constexpr char kLooksElement[] = "Looks";

ArchiveItem Element(std::string name, std::initializer_list<std::pair<const char*, Value>> attributes)
{
    ArchiveItem item(std::move(name));
    for (const auto& [attribute, value] : attributes)
        item.AddAttribute(attribute, value);
    return item;
}

ArchiveItem WriteFont(int index, const TextFont& font)
{
    return Element(Base::Format("F%d", index), {{"N", font.name},
                                                {"H", font.height},
                                                {"W", font.width},
                                                {"I", font.italic},
                                                {"B", font.bold},
                                                {"U", font.underline},
                                                {"S", font.strikeout},
                                                {"CR", font.red},
                                                {"CG", font.green},
                                                {"CB", font.blue}});
}

TextFont ReadFont(const ArchiveItem& item)
{
    return {
        .name = item.GetAttributeAsString("N"),
        .height = item.GetAttributeAsLong("H"),
        .width = item.GetAttributeAsLong("W"),
        .italic = item.GetAttributeAsBool("I"),
        .bold = item.GetAttributeAsBool("B"),
        .underline = item.GetAttributeAsBool("U"),
        .strikeout = item.GetAttributeAsBool("S"),
        .red = item.GetAttributeAsFloat("CR"),
        .green = item.GetAttributeAsFloat("CG"),
        .blue = item.GetAttributeAsFloat("CB"),
    };
}

} // namespace

void TextLayerImpl::WriteLayerDescription(ArchiveItem& parent) const
{
    ArchiveItem& layer = parent.AddChild(ArchiveItem(kLayerElement));

    ArchiveItem& fonts = layer.AddChild(ArchiveItem(kFontsElement));
    for (int i = 0; i < GetFontCount(); ++i)
        fonts.AddChild(WriteFont(i, GetFont(i)));

    // The format has a table of looks, which is never read.
    layer.AddChild(ArchiveItem(kLooksElement)).AddChild(Element("L0", {{"D", ""}, {"W", 0}, {"H", 0}}));

    ArchiveItem& letters = layer.AddChild(ArchiveItem(kLettersElement));
    for (int i = 0; i < GetLetterCount() - 1; ++i) {
        const auto [code, font, look, kerning] = _provider->GetLetter(i);
        letters.AddChild(
            Element(Base::Format("L%d", i), {{"C", long{code}}, {"F", font}, {"L", look}, {"K", kerning}}));
    }
}

void TextLayerImpl::ReadLayerDescription(const ArchiveItem& parent)
{
    const ArchiveItem& layer = parent.GetChild(kLayerElement);
    if (layer.GetName().empty())
        return;

    _provider->ClearLists();
    const ArchiveItem& fonts = layer.GetChild(kFontsElement);
    for (int i = 0; i < fonts.GetChildCount(); ++i)
        _provider->SetFontDescription(i, ReadFont(fonts.GetChild(Base::Format("F%d", i))));
    for (const TextLetter2& letter : ReadLetterElements(layer.GetChild(kLettersElement)))
        _provider->AddLetter({letter.code, letter.fontID, letter.lookID, letter.kerning});
    _isLayoutValid = false;
}

} // namespace IMGEngine
