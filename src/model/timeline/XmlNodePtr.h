#pragma once

#include <memory>

struct _xmlNode;

struct XmlNodeDeleter {
    void operator()(_xmlNode* node) const;
};

/// Owns an XML element that belongs to no document, with its children.
using XmlNodePtr = std::unique_ptr<_xmlNode, XmlNodeDeleter>;
