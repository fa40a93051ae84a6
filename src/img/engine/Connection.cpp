#include "img/engine/Connection.h"

#include "img/engine/Object.h"
#include "img/engine/ResDebug.h"

namespace IMGEngine {

Connection::Connection(long connectionID, ConnectionType type, ObjectPtr parent, ObjectPtr child)
    : _connectionID(connectionID)
    , _type(type)
    , _parent(std::move(parent))
    , _child(std::move(child))
{
    IMG_TRACE(moduleEngine, topicConnections,
              "Connection(%p)::Connection(type=%d, parentObjectPtr/ID=%ld, childObjectPtr/ID=%ld)\n",
              static_cast<void*>(this), _type, _parent->GetObjectID(), _child->GetObjectID());
}

Connection::~Connection()
{
    IMG_TRACE(moduleEngine, topicConnections, "Connection(%p)::~Connection()\n", static_cast<void*>(this));
}

} // namespace IMGEngine
