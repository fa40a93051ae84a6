#include "img/engine/GraphFactory.h"

#include "base/Assert.h"
#include "base/Text.h"
#include "img/engine/ResDebug.h"
#include "img/engine/Traverser.h"

namespace IMGEngine {
namespace {

struct ReservedID {
    std::string_view simpleName;
    long objectID;
};

/// Objects of these types get their slot while it is empty.
constexpr ReservedID kReservedIDs[] = {
    {"RenderEngine3DServer", 0},
    {"RenderEngineMovraV2Nemo", 0},
    {"Scene", 1},
};

/// No scene comes near this. New ids continue from the highest, and have to stay within 32 bits.
constexpr long kHighestStoredID = 1'000'000;

void RedirectMaterials(const Object& oldImage, const Object& newImage)
{
    for (const ObjectPtr& material : Traverser(oldImage.FindParent(ctSceneToImage), "Material").GetProcessList()) {
        Parameter& mainImage = material->Parms()["MainImage"];
        if (mainImage.GetValue().AsID() == oldImage.GetObjectID())
            mainImage.SetValue(newImage.GetObjectID());
    }
}

/// The far ends keep the same connections, and so their order.
void TransferConnections(Object& from, const ObjectPtr& to)
{
    for (const ConnectionPtr& connection : from.Children().GetAll()) {
        from.Children().Remove(connection);
        connection->ChangeParent(to);
        to->Children().Add(connection);
    }
    for (const ConnectionPtr& connection : from.Parents().GetAll()) {
        from.Parents().Remove(connection);
        connection->ChangeChild(to);
        to->Parents().Add(connection);
    }
}

void CopyValues(const ParameterList& source, ParameterList& copy)
{
    for (long index = 0; index < std::min(source.GetCount(), copy.GetCount()); ++index) {
        if (!(source[index].GetUsage() & usageNoDuplicate))
            copy[index].SetValue(source[index].GetValue());
    }
}

} // namespace

// Creating

long GraphFactory::ChooseObjectID(const ObjectType& type, long wantedID) const
{
    if (wantedID >= 0 && !_objects.Get(wantedID))
        return wantedID;

    for (const auto& [simpleName, objectID] : kReservedIDs) {
        if (simpleName == type.GetSimpleName() && !_objects.Get(objectID))
            return objectID;
    }
    return _objects.GetNextID();
}

ObjectPtr GraphFactory::CreateObject(const ObjectTypePtr& type, bool create, long wantedID)
{
    if (!type)
        return nullptr;

    const long objectID = ChooseObjectID(*type, wantedID);
    const ObjectPtr object = type->ConstructObject(objectID);
    KIV_ASSERT(object);
    _objects.Put(objectID, object);
    _idsByClass.clear();

    object->SetGraphFactory(GetThisPtr());
    object->Parms()[Object::Name].SetValue(Base::Format("%s.%ld", type->GetSimpleName().c_str(), objectID));
    if (type->HasAttribute(ObserveSelf))
        object->AddObserver(object);
    object->SetObjectTime(_defaultObjectTime);

    // The dependents that Initialize creates are recorded after their owner.
    _transactionManager.RecordCreateObject(object);
    object->Initialize(create);
    DumpObjectsAndConnections();
    return object;
}

ObjectPtr GraphFactory::CreateObject(std::string_view simpleName, bool create, long wantedID)
{
    return CreateObject(GetObjectTypeByName(simpleName), create, wantedID);
}

ObjectPtr GraphFactory::RestoreObject(std::string_view simpleName, long storedID)
{
    const ObjectTypePtr& type = GetObjectTypeByName(simpleName);
    if (!type || !type->CanConstructObject())
        return nullptr;

    const bool isAbsurd = storedID > std::max(kHighestStoredID, _objects.GetSlotCount());
    return CreateObject(type, false, isAbsurd ? kNoID : storedID);
}

ObjectPtr GraphFactory::DuplicateObject(const ObjectPtr& source, bool doConnections, bool createDependents)
{
    const ObjectPtr copy = CreateObject(source->GetObjectType(), createDependents);
    copy->CopyDynamicParameters(*source);
    CopyValues(source->Parms(), copy->Parms());
    if (doConnections)
        DuplicateConnections(*source, copy, createDependents);
    return copy;
}

void GraphFactory::DuplicateConnections(const Object& source, const ObjectPtr& copy, bool skipDependents)
{
    for (const ConnectionType type : kConnectionTypes) {
        for (const ObjectPtr& child : source.GetChildObjects(type)) {
            if (!(skipDependents && child->IsDependent()))
                CreateConnection(type, copy, child);
        }
        for (const ObjectPtr& parent : source.GetParentObjects(type))
            CreateConnection(type, parent, copy);
    }
}

bool GraphFactory::ReplaceObject(ObjectPtr oldObject, const ObjectPtr& newObject, bool deleteOldObject)
{
    DumpObjectsAndConnections();
    CheckTraversers(oldObject);
    oldObject->DestroyDependents();
    if (oldObject->IsKindOf("ImageProvider"))
        RedirectMaterials(*oldObject, *newObject);
    TransferConnections(*oldObject, newObject);

    if (deleteOldObject)
        DestroyObject(oldObject);
    DumpObjectsAndConnections();
    return true;
}

// Destroying

void GraphFactory::DestroyObject(ObjectPtr object, bool recursive)
{
    if (!object || object->IsDestroyed())
        return;

    object->DestroyDependents();
    if (recursive)
        DestroyChildren(object);
    DestroyConnectionsForObject(object);
    object->NotifyObservers(etObjectDestroyed, object);

    // An observer may have finished the job meanwhile.
    if (object->IsDestroyed())
        return;

    RetireObject(object);
    _transactionManager.RecordDestroyObject(object);
    _objects.Free(object->GetObjectID());
    _idsByClass.clear();
    DumpObjectsAndConnections();
}

void GraphFactory::DestroyChildren(const ObjectPtr& object)
{
    for (const ConnectionType type : kConnectionTypes) {
        for (auto children = object->GetChildObjects(type); !children.empty() && children.back() != object;) {
            DestroyObject(children.back(), true);
            children.pop_back();
        }
    }
}

void GraphFactory::RetireObject(const ObjectPtr& object)
{
    object->SetIsDestroyed();
    if (!object->GetEngineHandler() && !object->GetEngineData())
        return;

    _destroyedObjects.push_back(object);
    if (!object->GetObjectType()->HasAttribute(NoRenderResources))
        _haveResourceValuesChanged = true;
}

void GraphFactory::DestroyAllObjects()
{
    if (GetObjectCount() == 0)
        return;

    const DumpPause pause(*this);
    try {
        // An observer that hears of a disconnection may create objects, which have to go as well.
        const auto& objects = _objects.GetEntries();
        while (!objects.empty()) {
            const ObjectPtr object = objects.begin()->second;
            DestroyConnectionsForObject(object);
            if (object->IsDestroyed())
                continue;
            RetireObject(object);
            _objects.Free(object->GetObjectID());
            _idsByClass.clear();
        }
        _connections = {};
        _objects = {};
    } catch (...) {
        IMG_TRACE(moduleEngine, topicFailure, "GraphFactory::DestroyAllObjects() - exception caught!\n");
    }
}

void GraphFactory::DestroyAllButRenderEngine()
{
    const DumpPause pause(*this);
    for (const ObjectPtr& object : GetObjects()) {
        if (!object->IsKindOf("RenderEngine"))
            DestroyObject(object);
    }
}

ObjectPtr GraphFactory::GetDestroyedObject() const
{
    return _destroyedObjects.empty() ? nullptr : _destroyedObjects.front();
}

bool GraphFactory::FinalizeDestroyedObject(const ObjectPtr& object)
{
    return std::erase(_destroyedObjects, object) > 0;
}

// Finding

const std::vector<long>& GraphFactory::GetIDsOfClass(std::string_view className) const
{
    if (const auto cached = _idsByClass.find(className); cached != _idsByClass.end())
        return cached->second;

    std::vector<long>& objectIDs = _idsByClass[std::string(className)];
    for (const auto& [objectID, object] : _objects.GetEntries()) {
        if (object->IsKindOf(className))
            objectIDs.push_back(objectID);
    }
    return objectIDs;
}

long GraphFactory::GetObjectCount() const
{
    return std::ssize(_objects.GetEntries());
}

long GraphFactory::GetObjectCount(std::string_view className) const
{
    return std::ssize(GetIDsOfClass(className));
}

ObjectPtr GraphFactory::GetObject(long index) const
{
    return GetObject(Object::ClassName, index);
}

ObjectPtr GraphFactory::GetObject(std::string_view className, long index) const
{
    const std::vector<long>& objectIDs = GetIDsOfClass(className);
    return index >= 0 && index < std::ssize(objectIDs) ? _objects.Get(objectIDs[static_cast<size_t>(index)]) : nullptr;
}

std::vector<ObjectPtr> GraphFactory::GetObjects(std::string_view className) const
{
    std::vector<ObjectPtr> objects;
    for (const long objectID : GetIDsOfClass(className))
        objects.push_back(_objects.Get(objectID));
    return objects;
}

ObjectPtr GraphFactory::GetObjectByID(long objectID) const
{
    return _objects.Get(objectID);
}

ObjectPtr GraphFactory::GetObjectByRefID(long refID) const
{
    for (const auto& [objectID, object] : _objects.GetEntries()) {
        if (object->Parms()[Object::SourceRefID].GetCalcValue().AsID() == refID)
            return object;
    }
    return nullptr;
}

ObjectPtr GraphFactory::FindObjectName(std::string_view name) const
{
    const Value wanted(name);
    for (const auto& [objectID, object] : _objects.GetEntries()) {
        if (object->Parms()[Object::Name].GetValue() == wanted)
            return object;
    }
    return nullptr;
}

ObjectPtr GraphFactory::GetFirstObject(std::string_view className, std::weak_ptr<Object>& cache) const
{
    if (const ObjectPtr cached = cache.lock(); !cached || cached->IsDestroyed())
        cache = GetObject(className, 0);
    return cache.lock();
}

ObjectPtr GraphFactory::GetCurrentScene() const
{
    return GetFirstObject("Scene", _currentScene);
}

ObjectPtr GraphFactory::GetCurrentRender() const
{
    return GetFirstObject("RenderEngine", _currentRender);
}

} // namespace IMGEngine
