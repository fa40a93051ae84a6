#include "img/engine/ArchiveXML.h"

#include <libxml/chvalid.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace IMGEngine::ArchiveXML {
namespace {

struct Release {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using Document = std::unique_ptr<xmlDoc, Release>;
using LibraryText = std::unique_ptr<xmlChar, Release>;

constexpr std::string_view kWhiteSpace = "\t\n\r ";

/// The library's global state is never freed: other threads use it too.
void InitializeLibrary()
{
    [[maybe_unused]] static const bool initialized = (xmlInitParser(), true);
}

const xmlChar* ToXML(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

std::string FromXML(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Byte blocks: two hexadecimal digits for each byte, the low one first.

std::string ConvertBinaryToCData(const Value& block)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    std::for_each_n(block.AsData(), block.GetDataLength(), [&](unsigned char byte) {
        text += kDigits[byte & 0xF];
        text += kDigits[byte >> 4];
    });
    return text;
}

/// The number of pairs of digits or white space; 0 for any other text.
size_t GetBinarySize(std::string_view text)
{
    const bool isHexadecimal = text.find_first_not_of("0123456789ABCDEFabcdef\t\n\r ") == text.npos;
    return isHexadecimal && text.size() % 2 == 0 ? text.size() / 2 : 0;
}

Value GetBinaryFromCData(std::string text)
{
    std::vector<unsigned char> bytes;
    if (GetBinarySize(text) > 0) {
        std::erase_if(text, [](char character) { return kWhiteSpace.find(character) != kWhiteSpace.npos; });
        for (size_t pair = 0; pair + 1 < text.size(); pair += 2) {
            const char highFirst[] = {text[pair + 1], text[pair]};
            std::from_chars(std::begin(highFirst), std::end(highFirst), bytes.emplace_back(), 16);
        }
    }
    return {bytes.data(), std::ssize(bytes)};
}

// Writing

/// The length of the character that starts `text`; 0 unless it is UTF-8 that XML can hold.
size_t MeasureCharacter(std::string_view text)
{
    constexpr int kLowestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    int length = static_cast<int>(std::min<size_t>(text.size(), 4));
    const int character = xmlGetUTF8Char(ToXML(text.data()), &length);
    const bool isContinuation = (text.front() & 0xC0) == 0x80;
    return !isContinuation && xmlIsCharQ(character) && character >= kLowestOfLength[length] ? length : 0;
}

/// A single control character or broken sequence would make the whole document unreadable, so those are replaced.
std::string ToWritableText(const Value& value)
{
    const std::string text = value.AsString();
    std::string writable;
    for (std::string_view rest = text; !rest.empty();) {
        const size_t length = MeasureCharacter(rest);
        writable += length > 0 ? rest.substr(0, length) : "\uFFFD";
        rest.remove_prefix(std::max<size_t>(length, 1));
    }
    return writable;
}

xmlNode* MakeContent(xmlDoc* document, const Value& value)
{
    if (value.GetValueType() != vtData)
        return xmlNewDocText(document, ToXML(ToWritableText(value).c_str()));

    const std::string digits = ConvertBinaryToCData(value);
    return xmlNewCDataBlock(document, ToXML(digits.c_str()), static_cast<int>(digits.size()));
}

bool AddElement(xmlDoc* document, xmlNode* parent, const ArchiveItem& item)
{
    xmlNode* element =
        item.GetName().empty() ? nullptr : xmlNewDocNode(document, nullptr, ToXML(item.GetName().c_str()), nullptr);
    if (!element)
        return false;
    if (parent)
        xmlAddChild(parent, element);
    else
        xmlDocSetRootElement(document, element);

    for (long index = 0; index < item.GetAttributeCount(); ++index) {
        const std::string text = ToWritableText(item.GetAttributeValue(index));
        xmlNewProp(element, ToXML(item.GetAttributeName(index).c_str()), ToXML(text.c_str()));
    }
    if (const Value& content = item.GetLiteralValue(); content.GetValueType() != vtUndefined)
        xmlAddChild(element, MakeContent(document, content));

    return std::ranges::all_of(item.Children(),
                               [&](const ArchiveItem& child) { return AddElement(document, element, child); });
}

// Reading

void ReadContent(const xmlNode& node, ArchiveItem& item)
{
    constexpr size_t kShortestBlockInText = 5;

    if (node.type == XML_CDATA_SECTION_NODE) {
        item.SetValue(GetBinaryFromCData(FromXML(node.content)));
    } else if (node.type == XML_TEXT_NODE) {
        const std::string text = FromXML(node.content);
        if (GetBinarySize(text) >= kShortestBlockInText)
            item.SetAmbiguousValue(text, GetBinaryFromCData(text));
        else
            item.SetValue(text);
    }
}

/// The parser limits the depth of the recursion.
ArchiveItem ReadElement(const xmlNode& element)
{
    ArchiveItem item(FromXML(element.name));
    if (element.children)
        ReadContent(*element.children, item);

    for (const xmlAttr* attribute = element.properties; attribute; attribute = attribute->next) {
        const LibraryText text(xmlNodeListGetString(element.doc, attribute->children, true));
        item.AddAttribute(FromXML(attribute->name), FromXML(text.get()));
    }
    for (const xmlNode* child = element.children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            item.AddChild(ReadElement(*child));
    }
    return item;
}

} // namespace

std::string Write(const ArchiveItem& root)
{
    InitializeLibrary();
    const Document document(xmlNewDoc(ToXML("1.0")));
    if (!document || !AddElement(document.get(), nullptr, root))
        return {};

    xmlChar* dump = nullptr;
    int length = 0;
    xmlDocDumpMemoryEnc(document.get(), &dump, &length, "UTF-8");
    return FromXML(LibraryText(dump).get());
}

std::optional<ArchiveItem> Read(std::string_view text, Encoding encoding)
{
    if (text.size() > std::numeric_limits<int>::max())
        return std::nullopt;

    InitializeLibrary();
    const Document document(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr,
                                          encoding == Encoding::UTF8 ? "UTF-8" : nullptr,
                                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // Scene documents declare nothing. A DTD is refused, so that no entity of it can unfold a small file into a huge
    // text; without one, a reference to anything but the predefined entities does not parse.
    const bool hasDTD = document && (document->intSubset || document->extSubset);
    const xmlNode* root = document && !hasDTD ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root)
        return std::nullopt;
    return ReadElement(*root);
}

} // namespace IMGEngine::ArchiveXML
