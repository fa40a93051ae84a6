#include "img/engine/GraphFactory.h"

#include "img/engine/ResDebug.h"
#include "img/engine/ValueUtilities.h"

#include <utility>

namespace IMGEngine {
namespace {

template <class... Arguments>
void List(const char* format, Arguments... arguments)
{
    ResDebug::Log(ResDebug::moduleEngine, ResDebug::topicObjectList, format, arguments...);
}

void AppendID(std::string& list, long id)
{
    list.append(list.empty() ? "" : ", ").append(std::to_string(id));
}

void ListIDs(const char* usedFormat, const char* freeFormat, const auto& slots)
{
    std::string used;
    for (const auto& entry : slots.GetEntries())
        AppendID(used, entry.first);
    List(usedFormat, used.c_str());

    std::string free;
    for (const long id : slots.GetFreeIDs())
        AppendID(free, id);
    List(freeFormat, free.c_str());
}

} // namespace

GraphFactory::DumpPause::DumpPause(GraphFactory& factory)
    : _factory(factory)
    , _wasEnabled(std::exchange(factory._dumpsEnabled, false))
{
}

GraphFactory::DumpPause::~DumpPause()
{
    _factory._dumpsEnabled = _wasEnabled;
    _factory.DumpObjectsAndConnections();
}

void GraphFactory::DumpObjectsAndConnections() const
{
    if (!_dumpsEnabled || !ResDebug::IsLogLevelActive(ResDebug::moduleEngine, ResDebug::topicObjectList))
        return;

    List("********** Dumping Object List **********\n");
    List(" ::::Dumping Objects\n");
    for (const auto& [objectID, object] : _objects.GetEntries())
        List(" ::::ObjectID=%ld Name=%s\n", objectID, object->Parms()[Object::Name].GetValue().AsString().c_str());
    ListIDs(" ::::Used set %s\n", " ::::Free set %s\n", _objects);

    List(" ::::Dumping Connections\n");
    for (const auto& [connectionID, connection] : _connections.GetEntries()) {
        List(" ::::ConnID=%ld Type=%s FromID=%ld ToID=%ld\n", connectionID,
             ValueUtilities::EnumToString(connection->GetType(), "ConnectionType").c_str(),
             connection->GetParentObject()->GetObjectID(), connection->GetChildObject()->GetObjectID());
    }
    ListIDs(" ::::Connection Used set %s\n", " ::::Connection Free set %s\n", _connections);
    List("********** End of Object List **********\n");
}

} // namespace IMGEngine
