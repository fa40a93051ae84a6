#pragma once

#include "img/engine/Behavior.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ImageProvider.h"
#include "img/engine/RenderEngine.h"
#include "img/engine/SegmentObject.h"
#include "img/engine/Template.h"
#include "img/engine/Transform.h"

namespace IMGEngine {

/// A graph factory for one test, emptied afterwards. The first of several that live at once fills the registry
/// with the engine's own types followed by `moreTypes`.
class TestGraph {
public:
    explicit TestGraph(const std::vector<ObjectTypeConstructor>& moreTypes = {})
    {
        std::vector<ObjectTypeConstructor> types = {
            Object::MyType::ConstructType,       ImageProvider::MyType::ConstructType,
            Behavior::MyType::ConstructType,     Transform::MyType::ConstructType,
            Template::MyType::ConstructType,     SegmentObject::MyType::ConstructType,
            RenderEngine::MyType::ConstructType,
        };
        types.insert(types.end(), moreTypes.begin(), moreTypes.end());
        types.push_back(nullptr);

        GraphFactory::Initialize(types.data());
        ++_graphCount;
        _factory = GraphFactory::CreateGraphFactory();
    }

    ~TestGraph()
    {
        _factory->DestroyAllObjects();
        if (--_graphCount == 0)
            GraphFactory::Shutdown();
    }

    TestGraph(const TestGraph&) = delete;
    TestGraph& operator=(const TestGraph&) = delete;

    GraphFactory* operator->() const { return _factory.get(); }
    GraphFactory& operator*() const { return *_factory; }

    /// A new object, connected below `parent` as the rules say.
    ObjectPtr Add(std::string_view typeName, const ObjectPtr& parent) const
    {
        const ObjectPtr child = _factory->CreateObject(typeName);
        _factory->CreateConnection(parent->GetChildConnectionType(child), parent, child);
        return child;
    }

private:
    static inline int _graphCount = 0;

    GraphFactoryPtr _factory;
};

} // namespace IMGEngine
