#include "model/timeline/CXmlUtils.h"

#include "base/Text.h"

#include <algorithm>
#include <libxml/tree.h>

void XmlNodeDeleter::operator()(xmlNode* node) const
{
    xmlFreeNode(node);
}

XmlNodePtr CXmlUtils::NewElement(const char* name)
{
    return XmlNodePtr(xmlNewNode(nullptr, BAD_CAST name));
}

void CXmlUtils::AddAttribute(xmlNode& element, const char* name, const std::string& value)
{
    xmlNewProp(&element, BAD_CAST name, BAD_CAST value.c_str());
}

xmlNode& CXmlUtils::AddChild(xmlNode& parent, XmlNodePtr child)
{
    return *xmlAddChild(&parent, child.release());
}

std::string CXmlUtils::EscapeUTF8String(std::string_view text)
{
    // The ampersand comes first, as the other entities bring one with them.
    constexpr std::pair<const char*, const char*> kEntities[] = {
        {"&", "&amp;"}, {"\"", "&quot;"}, {"'", "&apos;"}, {"<", "&lt;"}, {">", "&gt;"}};

    std::string escaped(text);
    for (const auto& [character, entity] : kEntities)
        escaped = Base::ReplaceAll(escaped, character, entity);
    return escaped;
}

bool CXmlUtils::XmlNodeToMemoryAsDoc(xmlNode& node, const char* version, XML_Encoding encoding, CMemory& memory)
{
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(xmlNewDoc(BAD_CAST version), xmlFreeDoc);
    xmlDocSetRootElement(document.get(), xmlCopyNode(&node, 1));

    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document.get(), &bytes, &size, encoding == xeUTF8 ? "UTF-8" : "UTF-16", 1);
    const std::unique_ptr<xmlChar, xmlFreeFunc> dump(bytes, xmlFree);
    if (!dump || !memory.Alloc(size))
        return false;
    std::copy_n(dump.get(), size, memory.Pointer());
    return true;
}
