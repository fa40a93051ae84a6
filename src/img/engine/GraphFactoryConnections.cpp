#include "img/engine/GraphFactory.h"

#include "base/Assert.h"
#include "img/engine/Traverser.h"

namespace IMGEngine {
namespace {

/// The object itself and everything above it.
std::set<const Object*> CollectAncestry(const Object& object)
{
    std::set<const Object*> ancestry{&object};
    for (std::vector<const Object*> pending{&object}; !pending.empty();) {
        const Object* next = pending.back();
        pending.pop_back();
        for (const ConnectionPtr& connection : next->Parents().GetAll()) {
            if (const Object* parent = connection->GetParentObject().get(); ancestry.insert(parent).second)
                pending.push_back(parent);
        }
    }
    return ancestry;
}

// Walks of the graph recurse and follow every path. Real scenes stay far below both limits.
constexpr long kMostPaths = 100'000;
constexpr long kGreatestDepth = 256;

/// How much lies above or below an object, counted no further than the limits.
struct Reach {
    long paths = 1;
    long depth = 1;

    enum Direction { Up, Down };

    void Extend(const Object& object, Direction direction, long level = 1)
    {
        depth = std::max(depth, level);
        for (const ConnectionPtr& next : (direction == Up ? object.Parents() : object.Children()).GetAll()) {
            if (++paths > kMostPaths || depth > kGreatestDepth)
                return;
            Extend(direction == Up ? *next->GetParentObject() : *next->GetChildObject(), direction, level + 1);
        }
    }
};

/// A few dozen doubled connections in a row make more paths than any walk can finish.
bool WouldBeUnwalkable(const Object& parent, const Object& child)
{
    Reach above;
    above.Extend(parent, Reach::Up);
    Reach below;
    below.Extend(child, Reach::Down);
    return above.paths * below.paths > kMostPaths || above.depth + below.depth > kGreatestDepth;
}

} // namespace

ConnectionPtr GraphFactory::CreateConnection(ConnectionType type, ObjectPtr parent, ObjectPtr child,
                                             const ConnectionPtr& before)
{
    KIV_ASSERT(parent && child);
    CheckTraversers(parent);

    const auto connection = std::make_shared<Connection>(_connections.GetNextID(), type, parent, child);
    _connections.Put(connection->GetConnectionID(), connection);
    parent->Children().Insert(connection, before);
    child->Parents().Add(connection);

    FlagResources(*connection);
    parent->SetHaveConnectionsChanged(true);
    child->SetHaveConnectionsChanged(true);
    parent->NotifyObservers(etChildConnected, child);
    child->NotifyObservers(etParentConnected, parent);

    _transactionManager.RecordCreateConnection(connection);
    DumpObjectsAndConnections();
    return connection;
}

ConnectionPtr GraphFactory::RestoreConnection(long type, const ObjectPtr& parent, const ObjectPtr& child)
{
    const auto isLive = [](const ObjectPtr& object) { return object && !object->IsDestroyed(); };
    if (type < 0 || type >= ctMAX || !isLive(parent) || !isLive(child))
        return nullptr;
    if (IsDescendant(child, parent) || WouldBeUnwalkable(*parent, *child))
        return nullptr;
    return CreateConnection(static_cast<ConnectionType>(type), parent, child);
}

void GraphFactory::MoveConnection(ConnectionPtr connection, ConnectionPtr before)
{
    const ObjectPtr& parent = connection->GetParentObject();
    parent->Children().Remove(connection);
    parent->Children().Insert(connection, before);

    FlagResources(*connection);
    CheckTraversers(parent);
    DumpObjectsAndConnections();
}

void GraphFactory::DestroyConnection(ConnectionPtr connection)
{
    KIV_ASSERT(connection->GetParentObject());
    KIV_ASSERT(connection->GetChildObject());

    // Whoever walks a copy of a list may come to a connection that an observer has destroyed already.
    const long connectionID = connection->GetConnectionID();
    if (_connections.Get(connectionID) != connection)
        return;

    const ObjectPtr parent = connection->GetParentObject();
    const ObjectPtr child = connection->GetChildObject();
    CheckTraversers(parent);

    parent->SetHaveConnectionsChanged(true);
    parent->Children().Remove(connection);
    parent->NotifyObservers(etChildDisconnected, child);
    FlagResources(*connection);

    child->SetHaveConnectionsChanged(true);
    child->Parents().Remove(connection);
    child->NotifyObservers(etParentDisconnected, parent);

    if (_connections.Get(connectionID) == connection) {
        _transactionManager.RecordDestroyConnection(connection);
        _connections.Free(connectionID);
    }
    DumpObjectsAndConnections();
}

void GraphFactory::DestroyConnectionsForObject(const ObjectPtr& object)
{
    for (const ConnectionType type : kConnectionTypes) {
        for (const ConnectionList* list : {&object->Children(), &object->Parents()}) {
            while (list->GetCount(type) > 0)
                DestroyConnection(list->OfType(type).back());
        }
    }
    DumpObjectsAndConnections();
}

void GraphFactory::FlagResources(const Connection& connection)
{
    if (!connection.GetParentObject()->GetObjectType()->HasAttribute(NoRenderResources)
        || !connection.GetChildObject()->GetObjectType()->HasAttribute(NoRenderResources))
        _haveResourceValuesChanged = true;
}

bool GraphFactory::IsDescendant(const ObjectPtr& ancestor, const ObjectPtr& object) const
{
    return CollectAncestry(*object).contains(ancestor.get());
}

TraverserPtr GraphFactory::CreateTraverser(std::string_view classOrder)
{
    return _traversers.emplace_back(std::make_shared<Traverser>(classOrder));
}

long GraphFactory::DestroyTraverser(const TraverserPtr& traverser)
{
    return static_cast<long>(std::erase(_traversers, traverser));
}

void GraphFactory::CheckTraversers(const ObjectPtr& changedObject) const
{
    if (_traversers.empty())
        return;

    const std::set<const Object*> ancestry = CollectAncestry(*changedObject);
    for (const TraverserPtr& traverser : _traversers) {
        if (ancestry.contains(traverser->GetRootObject().get()))
            traverser->SetGraphChanged();
    }
}

} // namespace IMGEngine
