#pragma once

#include "img/engine/IFixupCallback.h"
#include "img/engine/Traverser.h"

#include <map>

namespace IMGEngine {

class Archive;

/// Writes the objects below a root into an archive, or creates in the graph factory those that an archive holds.
///
/// A document is one or more pairs of an object list and a connection list. Objects ask for their stored ids; where
/// those are taken they get others, and the connections and the ids within the objects follow.
class SerializeTraverser final : public Traverser, public IFixupCallback {
public:
    /// Only writing needs a root. Set the graph factory before either.
    explicit SerializeTraverser(Archive& archive, ObjectPtr root = nullptr);

    /// For reading; see ReadOptions.
    void SetIncludeClasses(std::string_view classNames);
    void SetExcludeClasses(std::string_view classNames);
    void SetRootClass(std::string_view className) { _rootClass = className; }
    void SetToDefaultTimes(bool toDefaultTimes) { _toDefaultTimes = toDefaultTimes; }

    /// Adds one pair of lists. False for an archive that is not for writing.
    bool Write();
    /// Answers the root of the last object list; `roots` receives those of all lists, which may be null.
    ObjectPtr Read(std::vector<ObjectPtr>* roots = nullptr);

    long GetFixupObjectID(long storedObjectID) const override;
    long GetFixupRefID(long storedRefID) const override;

private:
    /// What was read from one object list.
    struct ObjectList {
        std::vector<ObjectPtr> objects;
        ObjectPtr root;
        std::set<long> objectIDs;
        std::set<long> refIDs;
    };

    void ReadObjectList(ArchiveItem& item);
    void ReadObject(ArchiveItem& item);
    bool IsWanted(std::string_view typeName) const;
    void NoteIDs(const ArchiveItem& item, const ObjectPtr& object);
    void FixUpIDs();
    void ReadConnection(const ArchiveItem& item);
    ObjectPtr FindStoredObject(long storedID) const;

    Archive& _archive;
    std::vector<std::string> _includeClasses;
    std::vector<std::string> _excludeClasses;
    std::string _rootClass;
    bool _toDefaultTimes = false;

    std::vector<ObjectList> _lists;
    /// These three are of the last list. The id maps hold only ids that changed.
    std::map<long, ObjectPtr> _objectsByStoredID;
    std::map<long, long> _objectIDMap;
    std::map<long, long> _refIDMap;
    /// Set while the objects of an earlier list are fixed up: the ids of their own list are final.
    const ObjectList* _earlierList = nullptr;
};

} // namespace IMGEngine
