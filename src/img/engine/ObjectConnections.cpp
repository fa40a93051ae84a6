#include "img/engine/Object.h"

#include <set>

namespace IMGEngine {
namespace {

/// One way through the graph: towards the parents or towards the children.
struct Direction {
    const ConnectionList& (Object::*connections)() const;
    const ObjectPtr& (Connection::*farEnd)() const;
};

constexpr Direction kUp{&Object::Parents, &Connection::GetParentObject};
constexpr Direction kDown{&Object::Children, &Connection::GetChildObject};

std::vector<ObjectPtr> GetNeighbours(const Object& object, const Direction& direction, ConnectionType type)
{
    std::vector<ObjectPtr> neighbours;
    for (const ConnectionPtr& connection : (object.*direction.connections)().OfType(type))
        neighbours.push_back((*connection.*direction.farEnd)());
    return neighbours;
}

/// The depth-first search of FindParent and FindChild.
class Search {
public:
    Search(const Direction& direction, ConnectionType type, ObjectPtr after)
        : _direction(direction)
        , _type(type)
        , _after(std::move(after))
        , _isPastAfter(!_after)
    {
    }

    ObjectPtr From(const Object& object)
    {
        // Paths may join, and a second visit in the same state cannot find what the first did not.
        if (!_visited.emplace(&object, _isPastAfter).second)
            return nullptr;

        for (const ObjectPtr& neighbour : GetNeighbours(object, _direction, _type)) {
            if (_isPastAfter)
                return GoesDown() && neighbour == _after ? nullptr : neighbour;
            _isPastAfter = neighbour == _after;
        }
        return Beyond(object);
    }

private:
    bool GoesDown() const { return &_direction == &kDown; }

    ObjectPtr Beyond(const Object& object)
    {
        for (const ConnectionPtr& connection : (object.*_direction.connections)().GetAll()) {
            if (GoesDown() && connection->GetType() == _type)
                continue;
            if (ObjectPtr found = From(*(*connection.*_direction.farEnd)()))
                return found;
        }
        return nullptr;
    }

    const Direction& _direction;
    ConnectionType _type;
    ObjectPtr _after;
    bool _isPastAfter;
    std::set<std::pair<const Object*, bool>> _visited;
};

} // namespace

std::vector<ObjectPtr> Object::GetChildObjects(ConnectionType type) const
{
    return GetNeighbours(*this, kDown, type);
}

std::vector<ObjectPtr> Object::GetParentObjects(ConnectionType type) const
{
    return GetNeighbours(*this, kUp, type);
}

ObjectPtr Object::GetFirstChild(ConnectionType type) const
{
    return _children.GetCount(type) > 0 ? _children.Get(type, 0)->GetChildObject() : nullptr;
}

ObjectPtr Object::GetFirstParent(ConnectionType type) const
{
    return _parents.GetCount(type) > 0 ? _parents.Get(type, 0)->GetParentObject() : nullptr;
}

ObjectPtr Object::FindParent(ConnectionType type, const ObjectPtr& after) const
{
    return Search(kUp, type, after).From(*this);
}

ObjectPtr Object::FindChild(ConnectionType type, const ObjectPtr& after) const
{
    return Search(kDown, type, after).From(*this);
}

bool Object::CanConnectParent(const ObjectPtr& parent) const
{
    return _type->CanConnectParent(parent->GetObjectType());
}

ConnectionType Object::GetChildConnectionType(const ObjectPtr& child) const
{
    return _type->GetChildConnectionType(child->GetObjectType());
}

} // namespace IMGEngine
