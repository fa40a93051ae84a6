#include "img/engine/ObjectType.h"

#include "base/Assert.h"

#include <algorithm>

namespace IMGEngine {
namespace {

AllowedConnection RuleAt(const std::map<std::string, ConnectionType>& rules, long index)
{
    KIV_ASSERT(index >= 0 && index < std::ssize(rules));
    const auto& [className, type] = *std::next(rules.begin(), index);
    return {className, type};
}

} // namespace

ObjectType::ObjectType(std::string_view simpleName, unsigned long attributes)
    : _simpleName(simpleName)
    , _attributes(attributes)
{
}

ObjectType::~ObjectType() = default;

ObjectTypePtr ObjectType::Finish(std::unique_ptr<ObjectType> type)
{
    type->GetMasterParameterList();
    return type;
}

ObjectTypePtr ObjectType::GetThisPtr() const
{
    return std::const_pointer_cast<ObjectType>(weak_from_this().lock());
}

const std::string& ObjectType::GetName(long index) const
{
    KIV_ASSERT(index >= 0 && index < static_cast<long>(_classNames.size()));
    return _classNames[static_cast<size_t>(index)];
}

bool ObjectType::IsKindOf(std::string_view className) const
{
    return std::ranges::find(_classNames, className) != _classNames.end();
}

void ObjectType::AddSimpleClassName(std::string_view className)
{
    _fullName.append(_classNames.empty() ? "" : ".").append(className);
    _classNames.emplace_back(className);
}

long ObjectType::AddParameterType(const ParameterType& type)
{
    KIV_ASSERT(_masterParameterList.GetCount() == 0);
    return _parameterTypes.Add(type);
}

void ObjectType::AddParameterTypes(ParameterTypeTable table)
{
    for (const ParameterType& type : table)
        AddParameterType(type);
}

ParameterType* ObjectType::GetParameterTypeForUpdate(long index)
{
    return &_parameterTypes[index];
}

const ParameterList& ObjectType::GetMasterParameterList()
{
    if (_masterParameterList.GetCount() == 0)
        _masterParameterList.AddFromParameterTypeList(_parameterTypes);
    return _masterParameterList;
}

void ObjectType::AllowParentConnection(const AllowedConnection& rule)
{
    _allowedParentConnections[rule.GetClassName()] = rule.GetConnectionType();
}

void ObjectType::AllowChildConnection(const AllowedConnection& rule)
{
    _allowedChildConnections[rule.GetClassName()] = rule.GetConnectionType();
}

ConnectionType ObjectType::FindRuleForThis(const Rules& rules) const
{
    for (auto name = _classNames.rbegin(); name != _classNames.rend(); ++name) {
        if (const auto rule = rules.find(*name); rule != rules.end())
            return rule->second;
    }
    return ctMAX;
}

ConnectionType ObjectType::GetParentConnectionType(const ObjectTypePtr& parentType) const
{
    return parentType->FindRuleForThis(_allowedParentConnections);
}

ConnectionType ObjectType::GetChildConnectionType(const ObjectTypePtr& childType) const
{
    return childType->FindRuleForThis(_allowedChildConnections);
}

bool ObjectType::CanConnectParent(const ObjectTypePtr& parentType) const
{
    return GetParentConnectionType(parentType) != ctMAX;
}

AllowedConnection ObjectType::GetAllowedParentConnection(long index) const
{
    return RuleAt(_allowedParentConnections, index);
}

std::string ObjectType::GetAllowedChildClassName(long index) const
{
    return RuleAt(_allowedChildConnections, index).GetClassName();
}

ConnectionType ObjectType::GetAllowedChildConnectionType(long index) const
{
    return RuleAt(_allowedChildConnections, index).GetConnectionType();
}

} // namespace IMGEngine
