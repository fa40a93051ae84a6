#pragma once

#include "img/engine/Parameter.h"

namespace IMGEngine {

class ParameterTypeList;

/// The parameters of one object or segment, found by position or by name.
/// Adding or removing a parameter invalidates references to the others.
class ParameterList {
public:
    /// Answers the position. A name that is taken passes to the newer parameter.
    long Add(Parameter parameter);
    /// Removes the first parameter of that name, if there is one. Later ones move down.
    void Remove(std::string_view name);
    void RemoveAt(long index);
    /// Adds one parameter without an owner for each type.
    void AddFromParameterTypeList(const ParameterTypeList& types);
    /// Fills an empty list with copies for `owner`, which may be null.
    void AddFromMasterList(const ParameterList& masterList, Object* owner);

    long GetCount() const { return std::ssize(_parmList); }
    /// -1 for an unknown name.
    long GetIndex(std::string_view name, bool traceMissing = false) const;

    /// A negative index or an unknown name gives Parameter::Placeholder.
    Parameter& operator[](long index);
    const Parameter& operator[](long index) const;
    Parameter& operator[](std::string_view name) { return (*this)[GetIndex(name)]; }
    const Parameter& operator[](std::string_view name) const { return (*this)[GetIndex(name)]; }

    auto begin() { return _parmList.begin(); }
    auto end() { return _parmList.end(); }
    auto begin() const { return _parmList.begin(); }
    auto end() const { return _parmList.end(); }

    bool HaveCalcValuesChanged() const;
    void SetHaveCalcValuesChanged(bool changed);

    /// Only values that differ from their default are written.
    void Serialize(ArchiveItem& item, ArchiveDirection direction);

private:
    struct NameList;

    std::vector<Parameter> _parmList;
    std::shared_ptr<NameList> _nameList; ///< Shared with the master list until this list changes.
};

} // namespace IMGEngine
