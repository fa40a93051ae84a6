#pragma once

#include "img/engine/ArchiveItem.h"
#include "img/engine/Enums.h"

namespace IMGEngine {

/// An "imgDocument" as a tree of items, and its way to and from XML. Made for one read or one write.
class Archive {
public:
    /// `name` is a file path or empty. The direction and `callerText` are only kept for the caller.
    Archive(std::string_view name, std::string_view type, std::string_view version, ArchiveDirection direction,
            std::string callerText = {});

    ArchiveDirection GetDirection() const { return _direction; }
    const std::string& GetCallerText() const { return _callerText; }
    ArchiveItem& GetRootItem() { return _root; }

    bool WriteArchiveToFile(const std::string& path) const;
    /// Empty on failure.
    std::string WriteArchiveToString() const;

    /// A read replaces the root item, or fails and leaves it. "Type" and "Version" are the caller's to check.
    bool ReadArchiveFromFile(const std::string& path);
    bool ReadArchiveFromString(std::string_view text);

private:
    bool AdoptRoot(ArchiveItem root, const char* operation);
    const void* Address() const { return this; }

    ArchiveDirection _direction;
    std::string _callerText;
    ArchiveItem _root;
};

} // namespace IMGEngine
