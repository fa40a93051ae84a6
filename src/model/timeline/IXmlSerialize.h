#pragma once

#include "model/timeline/XmlNodePtr.h"

#include <string>

class CMediaList;

/// An object that has an element in the project XML.
class IXmlSerialize {
public:
    virtual ~IXmlSerialize() = default;

    /// Answers the element and lists the files that it refers to. Empty on failure, when a reason may have been
    /// appended to `error`.
    virtual XmlNodePtr WriteXml(CMediaList& mediaList, std::string& error) const = 0;
};
