#pragma once

#include "model/timeline/CMemory.h"
#include "model/timeline/XmlNodePtr.h"

#include <concepts>
#include <string>

enum XML_Encoding { xeUTF8 = 0, xeUTF16 = 1 };

/// Builds and dumps the documents that the desktop editor reads.
class CXmlUtils {
public:
    static XmlNodePtr NewElement(const char* name);
    /// Attributes keep the order in which they are added.
    static void AddAttribute(_xmlNode& element, const char* name, const std::string& value);
    /// Answers the child, which the parent now owns.
    static _xmlNode& AddChild(_xmlNode& parent, XmlNodePtr child);

    static std::string ValueToString(std::integral auto value) { return std::to_string(value); }
    /// Replaces the five special characters by their entities.
    static std::string EscapeUTF8String(std::string_view text);

    /// Dumps a copy of the element as an indented document into `memory`, which must be empty.
    static bool XmlNodeToMemoryAsDoc(_xmlNode& node, const char* version, XML_Encoding encoding, CMemory& memory);
};
