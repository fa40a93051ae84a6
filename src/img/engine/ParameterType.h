#pragma once

#include "img/engine/Enums.h"
#include "img/engine/Value.h"

namespace IMGEngine {

class ArchiveItem;

/// The position of a parameter in the lists of one class and its subclasses; -1 until the class is registered.
class ParameterIndex {
public:
    constexpr operator long() const { return _position; }

private:
    friend class ParameterTypeList;
    long _position = -1;
};

/// Describes a parameter. It is one row of a class's parameter table:
///
///     { "Distance", Distance, 100.0, "slider,10,190,0.1", "Object", usageConstant }
///
/// The kind of the default is the kind of the parameter: 1 makes a vtLong, 1.0 a vtDouble.
class ParameterType {
public:
    ParameterType();
    ParameterType(std::string_view name, ParameterIndex& index, const Value& defaultValue, std::string_view range = {},
                  std::string_view group = {}, unsigned long usage = usageNormal);
    /// A dynamic parameter, which has no fixed position.
    ParameterType(std::string_view name, const Value& defaultValue, std::string_view range, std::string_view group,
                  unsigned long usage);
    ParameterType(const ParameterType& other);
    ParameterType& operator=(const ParameterType&) = delete;
    ~ParameterType();

    const std::string& GetName() const { return _name; }
    const Value& GetDefaultValue() const { return _default; }
    const std::string& GetRange() const { return _range; }
    const std::string& GetGroup() const { return _group; }
    unsigned long GetUsage() const { return _usage; }

    /// The numbers of the range given at construction. An enumeration's maximum is its number of entries.
    double GetRangeMin() const { return _min; }
    double GetRangeMax() const { return _max; }
    double GetRangeStep() const { return _step; }
    /// The narrower range that a slider offers for fine editing.
    double GetSecondRangeMin() const { return _secondMin; }
    double GetSecondRangeMax() const { return _secondMax; }

    /// The parameter keeps its kind.
    void SetDefaultValue(const Value& value) { _default = value; }
    /// Replaces the text only; the numbers stay.
    void SetRange(std::string_view range) { _range = range; }
    void SetGroup(std::string_view group) { _group = group; }
    void SetUsage(unsigned long usage) { _usage = usage; }
    void AddUsage(unsigned long usage) { _usage |= usage; }

    /// The group is not stored, and a range that is read is not parsed.
    void Serialize(ArchiveItem& item, ArchiveDirection direction);

private:
    friend class ParameterTypeList;

    void InitializeRange();

    std::string _name;
    Value _default;
    std::string _range;
    double _min = 0;
    double _max = 0;
    double _secondMin = 0;
    double _secondMax = 0;
    double _step = 1;
    std::string _group;
    unsigned long _usage = usageNormal;
    ParameterIndex* _index = nullptr;
};

/// The parameters that a class adds to those it inherits, in order.
using ParameterTypeTable = std::initializer_list<ParameterType>;

} // namespace IMGEngine
