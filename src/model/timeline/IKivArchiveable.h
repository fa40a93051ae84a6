#pragma once

#include "model/timeline/XmlNodePtr.h"

#include <string>

class CMediaList;

/// A project as the desktop editor imports it.
class IKivArchiveable {
public:
    virtual ~IKivArchiveable() = default;

    /// Answers the root of the project XML and lists the files that must travel with it; empty on failure.
    /// Call it from a queue: the types of the files cannot be looked up on the main thread.
    virtual XmlNodePtr GetData(CMediaList& mediaList, std::string& error) const = 0;
};
