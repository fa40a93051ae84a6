#pragma once

#include <memory>

namespace IMGEngine {

class ArchiveItem;
class Connection;
class GraphFactory;
class IFixupCallback;
class Object;
class ObjectType;
class Traverser;

using ConnectionPtr = std::shared_ptr<Connection>;
using GraphFactoryPtr = std::shared_ptr<GraphFactory>;
using ObjectPtr = std::shared_ptr<Object>;
using ObjectTypePtr = std::shared_ptr<ObjectType>;
using TraverserPtr = std::shared_ptr<Traverser>;

/// Stands where an object id or a reference id names nothing.
inline constexpr long kNoID = -1;

} // namespace IMGEngine
