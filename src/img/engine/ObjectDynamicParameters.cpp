#include "img/engine/Object.h"

#include <algorithm>

namespace IMGEngine {

void Object::AppendDynamicParameter(std::unique_ptr<ParameterType> type)
{
    _parameters.Add(Parameter(*type, this));
    _dynamicParameterTypes.push_back(std::move(type));
}

ParameterType* Object::FindDynamicType(std::string_view name) const
{
    const auto found = std::ranges::find(_dynamicParameterTypes, name, &ParameterType::GetName);
    return found == _dynamicParameterTypes.end() ? nullptr : found->get();
}

bool Object::AddDynamicParameter(std::string_view name, const Value& defaultValue, std::string_view range,
                                 std::string_view group, unsigned long usage)
{
    if (_parameters.GetIndex(name) >= 0)
        return false;

    AppendDynamicParameter(std::make_unique<ParameterType>(name, defaultValue, range, group, usage | usageDynamic));
    return true;
}

bool Object::UpdateDynamicParameter(std::string_view name, const Value& defaultValue, std::string_view range,
                                    std::string_view group, unsigned long usage)
{
    ParameterType* type = _parameters.GetIndex(name, true) >= 0 ? FindDynamicType(name) : nullptr;
    if (!type)
        return false;

    type->SetDefaultValue(defaultValue);
    type->SetRange(range);
    type->SetGroup(group);
    type->SetUsage(usage);
    return true;
}

bool Object::RemoveDynamicParameter(std::string_view name)
{
    // A parameter of the class stays, or the indices of all later ones would be wrong.
    const auto type = std::ranges::find(_dynamicParameterTypes, name, &ParameterType::GetName);
    if (type != _dynamicParameterTypes.end()) {
        _parameters.RemoveAt(_parameters.GetCount() - (_dynamicParameterTypes.end() - type));
        _dynamicParameterTypes.erase(type);
    }
    return true;
}

void Object::CopyDynamicParameters(const Object& source)
{
    for (const auto& type : source._dynamicParameterTypes) {
        if (!FindDynamicType(type->GetName()))
            AppendDynamicParameter(std::make_unique<ParameterType>(*type));
    }
}

} // namespace IMGEngine
