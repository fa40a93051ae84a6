#pragma once

#include "nemo/core/Value.h"

#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace Nemo {

/// Translates parameter names into the Value members of a class derived from `Owner`.
/// One map serves all objects of the class. Once filled it is only read, so any thread may use it.
template <class Owner>
class ParmMap {
public:
    using Accessor = std::function<Value&(Owner&)>;

    /// A second registration of a name replaces the first.
    template <class Derived>
    void AddParameter(std::string name, Value Derived::*member)
    {
        AddParameter(std::move(name),
                     [member](Owner& owner) -> Value& { return static_cast<Derived&>(owner).*member; });
    }

    /// For a value that lies inside a member, such as an element of an array.
    void AddParameter(std::string name, Accessor accessor)
    {
        _map.insert_or_assign(std::move(name), std::move(accessor));
    }

    bool Contains(std::string_view name) const { return _map.contains(name); }
    size_t GetCount() const { return _map.size(); }

    /// Empty for an unknown name.
    Value GetValue(std::string_view name, const Owner& owner) const
    {
        const auto entry = _map.find(name);
        return entry == _map.end() ? Value() : Read(entry->second, owner);
    }

    /// False for an unknown name.
    bool SetValue(std::string_view name, const Value& value, Owner& owner) const
    {
        const auto entry = _map.find(name);
        if (entry == _map.end())
            return false;
        entry->second(owner) = value;
        return true;
    }

    // In name order; the index is below GetCount.
    const std::string& GetValueNameByIndex(size_t index) const { return At(index).first; }
    Value GetValueByIndex(size_t index, const Owner& owner) const { return Read(At(index).second, owner); }

private:
    static Value Read(const Accessor& accessor, const Owner& owner) { return accessor(const_cast<Owner&>(owner)); }
    const auto& At(size_t index) const { return *std::next(_map.begin(), std::ptrdiff_t(index)); }

    std::map<std::string, Accessor, std::less<>> _map;
};

} // namespace Nemo
