#pragma once

#include "img/engine/Enums.h"
#include "img/engine/Forward.h"

namespace IMGEngine {

/// A typed edge from a parent object to a child.
/// It holds both ends and both ends hold it, until the graph factory destroys it.
class Connection {
public:
    Connection(long connectionID, ConnectionType type, ObjectPtr parent, ObjectPtr child);
    ~Connection();

    long GetConnectionID() const { return _connectionID; }
    ConnectionType GetType() const { return _type; }
    const ObjectPtr& GetParentObject() const { return _parent; }
    const ObjectPtr& GetChildObject() const { return _child; }

    /// The caller moves the connection between the objects' lists.
    void ChangeParent(ObjectPtr parent) { _parent = std::move(parent); }
    void ChangeChild(ObjectPtr child) { _child = std::move(child); }

private:
    long _connectionID;
    ConnectionType _type;
    ObjectPtr _parent;
    ObjectPtr _child;
};

} // namespace IMGEngine
