#pragma once

#include "img/engine/Forward.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace IMGEngine {

/// Lists the objects below a root, sorted by class, and runs operations over that list.
///
/// A class order such as "Scene,Transform,-Object" names one bucket for each class. An object falls into the bucket
/// of its most derived class that has one, in depth-first order; after its descendants if the name has a "-". It is
/// listed once for every path that leads to it.
class Traverser {
public:
    explicit Traverser(std::string_view classOrder = "Object");
    Traverser(ObjectPtr root, std::string_view classOrder);
    virtual ~Traverser();

    /// Held weakly. Needed to include the scene and to follow references.
    void SetGraphFactory(const GraphFactoryPtr& graphFactory) { _graphFactory = graphFactory; }
    GraphFactoryPtr GetGraphFactory() const { return _graphFactory.lock(); }
    void SetRootObject(ObjectPtr root);
    const ObjectPtr& GetRootObject() const { return _root; }
    /// Also lists what objects name by id: images, fonts, looks.
    void SetAddReferencedObjects(bool addReferencedObjects);
    /// Also lists the current scene, without its descendants.
    void SetIncludeScene(bool includeScene);
    /// Marks the list stale. The factory does so for the traversers that it created.
    void SetGraphChanged() { _graphChanged = true; }

    void BuildProcessList();
    void AddToProcessList(const ObjectPtr& object);
    /// The position of a class's bucket, or -1.
    long GetClassIndex(std::string_view className) const;

    /// A copy of the list. Here and below, `rebuild` asks for a stale list to be built anew first.
    std::vector<ObjectPtr> GetProcessList(bool rebuild = true);
    long GetProcessCount();

    /// Each runs over the whole list, but for objects destroyed meanwhile, and answers whether all calls succeeded.
    bool ProcessMemberFunction(bool (Object::*function)(), bool rebuild);
    /// Only on the objects whose `test` answers `expected`.
    bool ProcessMemberFunction(bool (Object::*function)(), bool (Object::*test)() const, bool expected, bool rebuild);
    bool ProcessObjectMemberFunction(const ObjectPtr& target, bool (Object::*function)(const ObjectPtr&), bool rebuild);
    bool ProcessFactoryFunction(const GraphFactoryPtr& target, bool (GraphFactory::*function)(const ObjectPtr&),
                                bool rebuild);

private:
    struct ProcessClass {
        std::string className;
        bool postOrder = false;
        std::vector<ObjectPtr> objects;
    };

    void BuildProcessClasses(std::string_view classOrder);
    ProcessClass* FindProcessClass(std::string_view className);
    ProcessClass* ChooseProcessClass(const ObjectType& type);
    void AddCurrentScene();
    void AddReferencedObjects(Object& object);
    void FollowReference(long objectID);

    ObjectPtr _root;
    std::vector<ProcessClass> _processClasses;
    std::weak_ptr<GraphFactory> _graphFactory;
    std::set<long> _followedIDs;
    bool _graphChanged = true;
    bool _addReferencedObjects = false;
    bool _includeScene = false;
};

} // namespace IMGEngine
