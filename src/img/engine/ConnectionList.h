#pragma once

#include "img/engine/Connection.h"

#include <array>
#include <vector>

namespace IMGEngine {

/// Every connection type, in the order in which walks of the graph follow them.
inline constexpr auto kConnectionTypes = [] {
    std::array<ConnectionType, ctMAX> types{};
    for (size_t number = 0; number < types.size(); ++number)
        types[number] = static_cast<ConnectionType>(number);
    return types;
}();

/// An object's connections to its children or to its parents: one ordered list for each type.
class ConnectionList {
public:
    long GetCount(ConnectionType type) const { return std::ssize(OfType(type)); }
    ConnectionPtr Get(ConnectionType type, long index) const;
    /// The list itself: copy it before a loop that may connect or disconnect.
    const std::vector<ConnectionPtr>& OfType(ConnectionType type) const;
    /// All connections, type by type.
    std::vector<ConnectionPtr> GetAll() const;
    bool IsEmpty() const;

    void Add(const ConnectionPtr& connection);
    /// Appends when `before` is not among the connections of the same type.
    void Insert(const ConnectionPtr& connection, const ConnectionPtr& before);
    void Remove(ConnectionPtr connection);

private:
    std::vector<ConnectionPtr>& ListFor(const ConnectionPtr& connection);

    std::array<std::vector<ConnectionPtr>, ctMAX> _connectionLists;
};

} // namespace IMGEngine
