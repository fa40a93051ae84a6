#include "img/engine/Traverser.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ITextLayer.h"
#include "img/engine/ResDebug.h"
#include "img/engine/ValueUtilities.h"

#include <utility>

namespace IMGEngine {
namespace {

bool CallOnEach(const std::vector<ObjectPtr>& objects, const auto& call)
{
    bool allSucceeded = true;
    for (const ObjectPtr& object : objects) {
        if (!object->IsDestroyed())
            allSucceeded &= call(object);
    }
    return allSucceeded;
}

} // namespace

Traverser::Traverser(std::string_view classOrder)
    : Traverser(nullptr, classOrder)
{
}

Traverser::Traverser(ObjectPtr root, std::string_view classOrder)
    : _root(std::move(root))
{
    BuildProcessClasses(classOrder);
}

Traverser::~Traverser() = default;

void Traverser::SetRootObject(ObjectPtr root)
{
    _graphChanged |= root != _root;
    _root = std::move(root);
}

void Traverser::SetAddReferencedObjects(bool addReferencedObjects)
{
    _graphChanged |= std::exchange(_addReferencedObjects, addReferencedObjects) != addReferencedObjects;
}

void Traverser::SetIncludeScene(bool includeScene)
{
    _graphChanged |= std::exchange(_includeScene, includeScene) != includeScene;
}

void Traverser::BuildProcessClasses(std::string_view classOrder)
{
    for (const std::string& entry : ValueUtilities::SplitList(classOrder)) {
        const bool postOrder = entry.starts_with('-');
        _processClasses.push_back({.className = entry.substr(postOrder ? 1 : 0), .postOrder = postOrder});
    }
}

long Traverser::GetClassIndex(std::string_view className) const
{
    const auto found = std::ranges::find(_processClasses, className, &ProcessClass::className);
    return found == _processClasses.end() ? -1 : found - _processClasses.begin();
}

Traverser::ProcessClass* Traverser::FindProcessClass(std::string_view className)
{
    const long index = GetClassIndex(className);
    return index < 0 ? nullptr : &_processClasses[static_cast<size_t>(index)];
}

Traverser::ProcessClass* Traverser::ChooseProcessClass(const ObjectType& type)
{
    for (long index = type.GetNameCount() - 1; index >= 0; --index) {
        if (ProcessClass* processClass = FindProcessClass(type.GetName(index)))
            return processClass;
    }
    IMG_TRACE(moduleEngine, topicTraversal, "  - Object will not be added, class not found in order list\n");
    return nullptr;
}

void Traverser::BuildProcessList()
{
    _followedIDs.clear();
    for (ProcessClass& processClass : _processClasses)
        processClass.objects.clear();

    if (_includeScene)
        AddCurrentScene();
    if (_root)
        AddToProcessList(_root);
    _graphChanged = false;
}

void Traverser::AddCurrentScene()
{
    ProcessClass* processClass = FindProcessClass("Scene");
    if (!processClass)
        processClass = FindProcessClass(Object::ClassName);

    const GraphFactoryPtr factory = GetGraphFactory();
    if (const ObjectPtr scene = factory ? factory->GetCurrentScene() : nullptr; scene && processClass)
        processClass->objects.push_back(scene);
}

void Traverser::AddToProcessList(const ObjectPtr& object)
{
    ProcessClass* processClass = ChooseProcessClass(*object->GetObjectType());
    if (processClass && !processClass->postOrder)
        processClass->objects.push_back(object);

    for (const ConnectionPtr& connection : object->Children().GetAll())
        AddToProcessList(connection->GetChildObject());

    if (processClass && processClass->postOrder)
        processClass->objects.push_back(object);
    if (_addReferencedObjects)
        AddReferencedObjects(*object);
}

void Traverser::AddReferencedObjects(Object& object)
{
    for (const Parameter& parameter : object.Parms()) {
        if (parameter.GetRange().find("objectid") != std::string::npos)
            FollowReference(parameter.GetCalcValue().AsID());
    }

    if (const auto* text = object.IsKindOf("TextLayer") ? object.FindInterface<ITextLayer>() : nullptr) {
        for (long index = 0; index < text->GetFontCount(); ++index)
            FollowReference(text->GetFontID(index));
        for (long index = 0; index < text->GetLookCount(); ++index)
            FollowReference(text->GetLookID(index));
    }
}

void Traverser::FollowReference(long objectID)
{
    const GraphFactoryPtr factory = GetGraphFactory();
    const ObjectPtr object = factory ? factory->GetObjectByID(objectID) : nullptr;
    if (object && _followedIDs.insert(objectID).second)
        AddToProcessList(object);
}

std::vector<ObjectPtr> Traverser::GetProcessList(bool rebuild)
{
    if (rebuild && _graphChanged)
        BuildProcessList();

    std::vector<ObjectPtr> objects;
    for (const ProcessClass& processClass : _processClasses)
        objects.insert(objects.end(), processClass.objects.begin(), processClass.objects.end());
    return objects;
}

long Traverser::GetProcessCount()
{
    return std::ssize(GetProcessList());
}

bool Traverser::ProcessMemberFunction(bool (Object::*function)(), bool rebuild)
{
    return CallOnEach(GetProcessList(rebuild), [&](const ObjectPtr& object) { return (*object.*function)(); });
}

bool Traverser::ProcessMemberFunction(bool (Object::*function)(), bool (Object::*test)() const, bool expected,
                                      bool rebuild)
{
    return CallOnEach(GetProcessList(rebuild),
                      [&](const ObjectPtr& object) { return (*object.*test)() != expected || (*object.*function)(); });
}

bool Traverser::ProcessObjectMemberFunction(const ObjectPtr& target, bool (Object::*function)(const ObjectPtr&),
                                            bool rebuild)
{
    return CallOnEach(GetProcessList(rebuild), [&](const ObjectPtr& object) { return (*target.*function)(object); });
}

bool Traverser::ProcessFactoryFunction(const GraphFactoryPtr& target, bool (GraphFactory::*function)(const ObjectPtr&),
                                       bool rebuild)
{
    return CallOnEach(GetProcessList(rebuild), [&](const ObjectPtr& object) { return (*target.*function)(object); });
}

} // namespace IMGEngine
