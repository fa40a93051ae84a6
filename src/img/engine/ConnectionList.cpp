#include "img/engine/ConnectionList.h"

#include "base/Assert.h"
#include "img/engine/ResDebug.h"

#include <algorithm>

namespace IMGEngine {
namespace {

void TraceChange(const char* operation, const ConnectionPtr& connection, size_t newCount, const char* remark = "")
{
    IMG_TRACE(moduleEngine, topicConnections, "ConnectionList::%s(type=%d, Connection=%p)%s newCount=%zu\n", operation,
              connection->GetType(), static_cast<void*>(connection.get()), remark, newCount);
}

} // namespace

const std::vector<ConnectionPtr>& ConnectionList::OfType(ConnectionType type) const
{
    KIV_ASSERT(type >= 0 && type < ctMAX);
    return _connectionLists[type];
}

std::vector<ConnectionPtr>& ConnectionList::ListFor(const ConnectionPtr& connection)
{
    KIV_ASSERT(connection);
    return const_cast<std::vector<ConnectionPtr>&>(OfType(connection->GetType()));
}

ConnectionPtr ConnectionList::Get(ConnectionType type, long index) const
{
    KIV_ASSERT(index >= 0 && index < GetCount(type));
    return OfType(type)[static_cast<size_t>(index)];
}

std::vector<ConnectionPtr> ConnectionList::GetAll() const
{
    std::vector<ConnectionPtr> all;
    for (const auto& list : _connectionLists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

bool ConnectionList::IsEmpty() const
{
    return std::ranges::all_of(_connectionLists, [](const auto& list) { return list.empty(); });
}

void ConnectionList::Add(const ConnectionPtr& connection)
{
    auto& list = ListFor(connection);
    list.push_back(connection);
    TraceChange("Add", connection, list.size());
}

void ConnectionList::Insert(const ConnectionPtr& connection, const ConnectionPtr& before)
{
    auto& list = ListFor(connection);
    const auto place = std::ranges::find(list, before);
    const bool isBeforeMissing = before && place == list.end();
    list.insert(place, connection);
    TraceChange("Insert", connection, list.size(), isBeforeMissing ? " <beforeConnection not found!>" : "");
}

void ConnectionList::Remove(ConnectionPtr connection)
{
    auto& list = ListFor(connection);
    if (const auto found = std::ranges::find(list, connection); found != list.end())
        list.erase(found);
    TraceChange("Remove", connection, list.size());
}

} // namespace IMGEngine
