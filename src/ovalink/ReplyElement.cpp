#include "ovalink/ReplyElement.h"

#include "base/Text.h"

#include <libxml/parser.h>

#include <utility>

namespace {

const char* asText(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// Entity references are left out, so that a small document cannot unfold into a huge text.
std::string textOfNodes(const xmlNode* first)
{
    std::string text;
    for (const xmlNode* node = first; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            text += asText(node->content);
    }
    return text;
}

} // namespace

std::optional<ReplyElement> ReplyElement::parse(std::string_view text)
{
    // White space may not stand before an XML declaration, but does where one document travels inside another.
    text = Base::Trim(text);
    if (text.empty() || !std::in_range<int>(text.size()))
        return std::nullopt;

    constexpr int options = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::shared_ptr<xmlDoc> document(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", options), xmlFreeDoc);
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root)
        return std::nullopt;
    return ReplyElement(document, root);
}

ReplyElement::ReplyElement(std::shared_ptr<xmlDoc> document, xmlNode* node)
    : _document(std::move(document))
    , _node(node)
{
}

std::string_view ReplyElement::name() const
{
    // The parser leaves a prefix in the name when nothing declares it.
    const std::string_view name = asText(_node->name);
    return name.substr(name.find(':') + 1);
}

std::string ReplyElement::text() const
{
    return textOfNodes(_node->children);
}

std::string ReplyElement::attribute(const char* name) const
{
    for (const xmlAttr* attribute = _node->properties; attribute; attribute = attribute->next) {
        if (std::string_view(asText(attribute->name)) == name)
            return textOfNodes(attribute->children);
    }
    return {};
}

std::vector<ReplyElement> ReplyElement::children() const
{
    std::vector<ReplyElement> children;
    for (xmlNode* child = xmlFirstElementChild(_node); child; child = xmlNextElementSibling(child))
        children.push_back(ReplyElement(_document, child));
    return children;
}

std::optional<ReplyElement> ReplyElement::firstChild() const
{
    xmlNode* child = xmlFirstElementChild(_node);
    if (!child)
        return std::nullopt;
    return ReplyElement(_document, child);
}

std::string ReplyElement::serialized() const
{
    // A copy has no ancestors, so libxml2 declares on it the namespaces that it took from them.
    constexpr int withChildren = 1;
    const std::unique_ptr<xmlNode, decltype(&xmlFreeNode)> copy(xmlDocCopyNode(_node, _document.get(), withChildren),
                                                                xmlFreeNode);
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
    xmlNodeDump(buffer.get(), _document.get(), copy.get(), 0, 0);
    return asText(xmlBufferContent(buffer.get()));
}
