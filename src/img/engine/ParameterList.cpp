#include "img/engine/ParameterList.h"

#include "base/Assert.h"
#include "img/engine/ArchiveItem.h"
#include "img/engine/ParameterTypeList.h"
#include "img/engine/ResDebug.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace IMGEngine {
namespace {

struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

bool ShouldWrite(const Parameter& parameter, ArchiveDirection direction)
{
    const unsigned long leftOut = usageNoStateSerialize | (direction == adWrite ? usageNoSerialize : usageNormal);
    return !(parameter.GetUsage() & leftOut) && parameter.GetValue() != parameter.GetDefaultValue();
}

} // namespace

struct ParameterList::NameList : std::unordered_map<std::string, long, NameHash, std::equal_to<>> {};

long ParameterList::Add(Parameter parameter)
{
    if (_nameList.use_count() != 1)
        _nameList = _nameList ? std::make_shared<NameList>(*_nameList) : std::make_shared<NameList>();

    const long position = GetCount();
    (*_nameList)[parameter.GetName()] = position;
    _parmList.push_back(std::move(parameter));
    return position;
}

void ParameterList::Remove(std::string_view name)
{
    const auto found = std::ranges::find(_parmList, name, &Parameter::GetName);
    if (found != _parmList.end())
        RemoveAt(found - _parmList.begin());
}

void ParameterList::RemoveAt(long index)
{
    KIV_ASSERT(index >= 0 && index < GetCount());
    _parmList.erase(_parmList.begin() + index);

    _nameList = std::make_shared<NameList>();
    for (long position = 0; position < GetCount(); ++position)
        (*_nameList)[(*this)[position].GetName()] = position;
}

void ParameterList::AddFromParameterTypeList(const ParameterTypeList& types)
{
    _parmList.reserve(static_cast<size_t>(GetCount() + types.GetCount()));
    for (long index = 0; index < types.GetCount(); ++index)
        Add(Parameter(types[index]));
}

void ParameterList::AddFromMasterList(const ParameterList& masterList, Object* owner)
{
    KIV_ASSERT(!_nameList);
    *this = masterList;
    for (Parameter& parameter : _parmList)
        parameter._owner = owner;
}

long ParameterList::GetIndex(std::string_view name, bool traceMissing) const
{
    if (_nameList) {
        if (const auto found = _nameList->find(name); found != _nameList->end())
            return found->second;
    }
    if (traceMissing) {
        IMG_TRACE(moduleEngine, topicFailure, "ParameterList::GetIndex(%s) - Parameter not found\n",
                  std::string(name).c_str());
    }
    return -1;
}

Parameter& ParameterList::operator[](long index)
{
    return const_cast<Parameter&>(std::as_const(*this)[index]);
}

const Parameter& ParameterList::operator[](long index) const
{
    if (index < 0)
        return Parameter::Placeholder();
    KIV_ASSERT(index < static_cast<long>(_parmList.size()));
    return _parmList[static_cast<size_t>(index)];
}

bool ParameterList::HaveCalcValuesChanged() const
{
    return std::ranges::any_of(_parmList, &Parameter::IsCalcValueChanged);
}

void ParameterList::SetHaveCalcValuesChanged(bool changed)
{
    for (Parameter& parameter : _parmList)
        parameter.SetIsCalcValueChanged(changed);
}

void ParameterList::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction)) {
        for (Parameter& parameter : _parmList) {
            if (ShouldWrite(parameter, direction))
                parameter.Serialize(item.AddChild({}), direction);
        }
        return;
    }

    for (ArchiveItem& child : item.Children()) {
        const std::string name = child.GetAttributeAsString("Name");
        if (const long index = GetIndex(name); index >= 0) {
            (*this)[index].Serialize(child, direction);
        } else {
            IMG_TRACE(moduleEngine, topicDocuments,
                      "ParameterList::Serialize(read) - Warning, parameter %s not found in list\n", name.c_str());
        }
    }
}

} // namespace IMGEngine
