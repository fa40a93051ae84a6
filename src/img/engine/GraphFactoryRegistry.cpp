#include "img/engine/GraphFactory.h"

#include "img/engine/ResDebug.h"

namespace IMGEngine {
namespace {

/// A parent rule seen from the parent's side.
struct SpecialAllow {
    std::string parentClassName;
    AllowedConnection child;
};

void TraceChildRules(const ObjectType& type)
{
    IMG_TRACE(moduleEngine, topicConnections, "  ObjectType=%s\n", type.GetSimpleName().c_str());
    for (long index = 0; index < type.GetAllowedChildCount(); ++index) {
        IMG_TRACE(moduleEngine, topicConnections, "    CanConnectTo %s (%d)\n",
                  type.GetAllowedChildClassName(index).c_str(), type.GetAllowedChildConnectionType(index));
    }
}

} // namespace

std::vector<GraphFactory::ObjectTypeLoader> GraphFactory::_objectTypeLoaderList;
std::map<std::string, long, std::less<>> GraphFactory::_objectTypeList;
bool GraphFactory::_initialized = false;

void GraphFactory::Initialize(const ObjectTypeConstructor* objectTypeList)
{
    if (_initialized)
        return;

    try {
        BuildObjectTypeList(objectTypeList);
        DeriveChildConnections();
        _initialized = true;
    } catch (...) {
        IMG_TRACE(moduleEngine, topicFailure, "GraphFactory::Initialize() - EXCEPTION caught\n");
    }
}

void GraphFactory::Shutdown()
{
    if (!_initialized)
        return;

    try {
        for (const ObjectTypeLoader& loader : _objectTypeLoaderList)
            loader.type->Cleanup();
    } catch (...) {
        IMG_TRACE(moduleEngine, topicFailure, "GraphFactory::Shutdown() - EXCEPTION caught\n");
    }
    _objectTypeLoaderList.clear();
    _objectTypeList.clear();
    _initialized = false;
}

void GraphFactory::BuildObjectTypeList(const ObjectTypeConstructor* objectTypeList)
{
    _objectTypeLoaderList.clear();
    _objectTypeList.clear();
    AddObjectTypesFromList(objectTypeList);
}

void GraphFactory::AddObjectTypesFromList(const ObjectTypeConstructor* objectTypeList)
{
    for (const ObjectTypeConstructor* constructType = objectTypeList; *constructType; ++constructType) {
        if (const ObjectTypePtr type = (*constructType)()) {
            type->SetObjectTypeID(GetObjectTypeCount());
            _objectTypeList[type->GetSimpleName()] = type->GetObjectTypeID();
            _objectTypeLoaderList.push_back({type->GetSimpleName(), *constructType, type});
        }
    }
}

void GraphFactory::DeriveChildConnections()
{
    std::vector<SpecialAllow> rules;
    for (const ObjectTypeLoader& child : _objectTypeLoaderList) {
        for (long index = 0; index < child.type->GetAllowedParentCount(); ++index) {
            const AllowedConnection parent = child.type->GetAllowedParentConnection(index);
            rules.push_back({parent.GetClassName(), {child.name, parent.GetConnectionType()}});
        }
    }

    for (const ObjectTypeLoader& parent : _objectTypeLoaderList) {
        for (const SpecialAllow& rule : rules) {
            if (parent.type->IsKindOf(rule.parentClassName))
                parent.type->AllowChildConnection(rule.child);
        }
        TraceChildRules(*parent.type);
    }
}

long GraphFactory::GetObjectTypeCount()
{
    return std::ssize(_objectTypeLoaderList);
}

const ObjectTypePtr& GraphFactory::GetObjectType(long typeID)
{
    static const ObjectTypePtr none;
    return typeID >= 0 && typeID < GetObjectTypeCount() ? _objectTypeLoaderList[static_cast<size_t>(typeID)].type
                                                        : none;
}

const ObjectTypePtr& GraphFactory::GetObjectTypeByName(std::string_view simpleName)
{
    return GetObjectType(GetObjectTypeIDByName(simpleName));
}

long GraphFactory::GetObjectTypeIDByName(std::string_view simpleName)
{
    const auto found = _objectTypeList.find(simpleName);
    return found == _objectTypeList.end() ? kNoID : found->second;
}

} // namespace IMGEngine
