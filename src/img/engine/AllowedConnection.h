#pragma once

#include "img/engine/Enums.h"

#include <string>
#include <string_view>

namespace IMGEngine {

/// A rule of an object type: objects of this class, or of a subclass, connect to it with this type of connection.
class AllowedConnection {
public:
    AllowedConnection(std::string_view className, ConnectionType type)
        : _className(className)
        , _type(type)
    {
    }

    const std::string& GetClassName() const { return _className; }
    ConnectionType GetConnectionType() const { return _type; }

private:
    std::string _className;
    ConnectionType _type;
};

} // namespace IMGEngine
