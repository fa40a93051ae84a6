#include "img/engine/SerializeTraverser.h"

#include "img/engine/Archive.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ResDebug.h"
#include "img/engine/ValueUtilities.h"

namespace IMGEngine {
namespace {

constexpr char kObjectListElement[] = "imgObjectList";
constexpr char kConnectionListElement[] = "imgConnectionList";
constexpr std::string_view kLayerTypes[] = {"GroupLayer", "ShapeLayer", "MediaLayer", "TextLayer"};

/// Such objects are made anew by their owners after a read.
bool IsLeftOutOfDocuments(const Object& object)
{
    if (object.GetObjectType()->HasAttribute(NoSerialize) || object.GetNoSerialize())
        return true;
    const ObjectPtr owner = object.GetFirstParent(ctObjectToMaterial);
    return object.IsDependent() && owner && owner->GetObjectType()->HasAttribute(NoSerialize);
}

void WriteParentConnections(const Object& object, ArchiveItem& connectionList)
{
    for (const ConnectionPtr& connection : object.Parents().GetAll()) {
        if (connection->GetType() == ctRenderToScene)
            continue;
        ArchiveItem& item = connectionList.AddChild(ArchiveItem("imgConnection"));
        item.AddAttribute("Type", ValueUtilities::EnumToString(connection->GetType(), "ConnectionType"));
        item.AddAttribute("FromID", connection->GetParentObject()->GetObjectID());
        item.AddAttribute("ToID", object.GetObjectID());
    }
}

long MapID(const std::map<long, long>& changedIDs, long id)
{
    const auto found = changedIDs.find(id);
    return found == changedIDs.end() ? id : found->second;
}

} // namespace

SerializeTraverser::SerializeTraverser(Archive& archive, ObjectPtr root)
    : Traverser(std::move(root), Object::ClassName)
    , _archive(archive)
{
}

void SerializeTraverser::SetIncludeClasses(std::string_view classNames)
{
    _includeClasses = ValueUtilities::SplitList(classNames);
}

void SerializeTraverser::SetExcludeClasses(std::string_view classNames)
{
    _excludeClasses = ValueUtilities::SplitList(classNames);
}

bool SerializeTraverser::Write()
{
    const ArchiveDirection direction = _archive.GetDirection();
    if (!IsWriting(direction))
        return false;

    // Both attributes are fixed, and nothing reads them.
    ArchiveItem objectList(kObjectListElement);
    objectList.AddAttribute("Language", "ENU");
    objectList.AddAttribute("FrameAspect", 1.33333);
    ArchiveItem connectionList(kConnectionListElement);

    std::set<ObjectPtr> written;
    for (const ObjectPtr& object : GetProcessList()) {
        if ((direction == adWrite && IsLeftOutOfDocuments(*object)) || !written.insert(object).second)
            continue;
        object->Serialize(objectList.AddChild({}), direction);
        WriteParentConnections(*object, connectionList);
    }

    _archive.GetRootItem().AddChild(std::move(objectList));
    _archive.GetRootItem().AddChild(std::move(connectionList));
    return true;
}

ObjectPtr SerializeTraverser::Read(std::vector<ObjectPtr>* roots)
{
    _lists.clear();
    _objectsByStoredID.clear();
    if (roots)
        roots->clear();
    if (IsWriting(_archive.GetDirection()))
        return nullptr;

    for (ArchiveItem& item : _archive.GetRootItem().Children()) {
        if (item.GetName() == kObjectListElement) {
            ReadObjectList(item);
        } else if (item.GetName() == kConnectionListElement) {
            for (const ArchiveItem& connection : item.Children())
                ReadConnection(connection);
        }
    }

    GetGraphFactory()->SetNeedCalculateBounds();
    for (const ObjectList& list : _lists) {
        for (const ObjectPtr& object : list.objects) {
            if (!object->IsDestroyed())
                object->PostSerializeRead();
        }
        if (roots)
            roots->push_back(list.root);
    }
    return _lists.empty() ? nullptr : _lists.back().root;
}

void SerializeTraverser::ReadObjectList(ArchiveItem& item)
{
    _lists.emplace_back();
    _objectsByStoredID.clear();
    _objectIDMap.clear();
    _refIDMap.clear();

    for (ArchiveItem& object : item.Children())
        ReadObject(object);

    if (_objectIDMap.empty() && _refIDMap.empty())
        IMG_TRACE(moduleEngine, topicDocuments, "  - all ids the same, no fixup needed\n");
    else
        FixUpIDs();
}

void SerializeTraverser::ReadObject(ArchiveItem& item)
{
    const GraphFactoryPtr factory = GetGraphFactory();
    const std::string typeName = item.GetAttributeAsString("Type");
    if (std::ranges::count(kLayerTypes, typeName) > 0)
        factory->SetNewLayers(true);
    if (!IsWanted(typeName))
        return;

    const ObjectPtr object = factory->RestoreObject(typeName, item.GetAttributeAsLong("ID"));
    if (!object) {
        IMG_TRACE(moduleEngine, topicDocuments, "  - unsupported object type=%s\n", typeName.c_str());
        return;
    }
    object->Serialize(item, _archive.GetDirection());
    if (_toDefaultTimes)
        object->SetObjectTime(factory->GetDefaultObjectTime());

    ObjectList& list = _lists.back();
    list.objects.push_back(object);
    if (!list.root && (_rootClass.empty() ? !object->IsKindOf("ImageProvider") : object->IsKindOf(_rootClass)))
        list.root = object;
    NoteIDs(item, object);
}

bool SerializeTraverser::IsWanted(std::string_view typeName) const
{
    const ObjectTypePtr& type = GraphFactory::GetObjectTypeByName(typeName);
    const auto isKindOf = [&](const std::string& className) { return type && type->IsKindOf(className); };
    return (_includeClasses.empty() || std::ranges::any_of(_includeClasses, isKindOf))
           && std::ranges::none_of(_excludeClasses, isKindOf);
}

void SerializeTraverser::NoteIDs(const ArchiveItem& item, const ObjectPtr& object)
{
    const long storedID = item.GetAttributeAsLong("ID");
    const long storedRefID = item.HasAttributeValue("RefID") ? item.GetAttributeAsLong("RefID") : kNoID;
    const long objectID = object->GetObjectID();
    const long refID = object->Parms()[Object::SourceRefID].GetValue().AsID();
    IMG_TRACE(moduleEngine, topicTraversal, "  - read object type=%s origID=%ld newID=%ld\n",
              object->GetObjectType()->GetSimpleName().c_str(), storedID, objectID);

    _objectsByStoredID[storedID] = object;
    _lists.back().objectIDs.insert(objectID);
    _lists.back().refIDs.insert(refID);
    if (storedID != kNoID && storedID != objectID)
        _objectIDMap[storedID] = objectID;
    if (storedRefID != kNoID && storedRefID != refID)
        _refIDMap[storedRefID] = refID;
}

void SerializeTraverser::FixUpIDs()
{
    for (const ObjectList& list : _lists) {
        _earlierList = &list == &_lists.back() ? nullptr : &list;
        for (const ObjectPtr& object : list.objects) {
            if (!object->IsDestroyed())
                object->SerializeFixup(this);
        }
    }
    IMG_TRACE(moduleEngine, topicDocuments, "  - finished id fixup, restoring connections\n");
}

long SerializeTraverser::GetFixupObjectID(long storedObjectID) const
{
    const bool isFinal = _earlierList && _earlierList->objectIDs.contains(storedObjectID);
    return isFinal ? storedObjectID : MapID(_objectIDMap, storedObjectID);
}

long SerializeTraverser::GetFixupRefID(long storedRefID) const
{
    const bool isFinal = _earlierList && _earlierList->refIDs.contains(storedRefID);
    return isFinal ? storedRefID : MapID(_refIDMap, storedRefID);
}

ObjectPtr SerializeTraverser::FindStoredObject(long storedID) const
{
    const auto found = _objectsByStoredID.find(storedID);
    return found == _objectsByStoredID.end() ? nullptr : found->second;
}

void SerializeTraverser::ReadConnection(const ArchiveItem& item)
{
    const auto type = ValueUtilities::FindEnum(item.GetAttributeAsString("Type"), "ConnectionType").value_or(ctMAX);
    const ObjectPtr child = FindStoredObject(item.GetAttributeAsLong("ToID"));
    if (!child || type == ctMAX)
        return;

    const GraphFactoryPtr factory = GetGraphFactory();
    if (const ObjectPtr parent = FindStoredObject(item.GetAttributeAsLong("FromID"))) {
        factory->RestoreConnection(type, parent, child);
    } else if (const ObjectPtr scene = factory->GetCurrentScene(); scene && child != _lists.back().root) {
        // The parent stayed behind, so the scene adopts the child. The root is the caller's to place.
        factory->RestoreConnection(child->GetObjectType()->GetParentConnectionType(scene->GetObjectType()), scene,
                                   child);
    }
}

} // namespace IMGEngine
