#include "img/engine/ParameterType.h"

#include "base/Text.h"
#include "img/engine/ArchiveItem.h"
#include "img/engine/ValueUtilities.h"

namespace IMGEngine {

using namespace ValueUtilities;

ParameterType::ParameterType() = default;

ParameterType::ParameterType(std::string_view name, ParameterIndex& index, const Value& defaultValue,
                             std::string_view range, std::string_view group, unsigned long usage)
    : ParameterType(name, defaultValue, range, group, usage)
{
    _index = &index;
}

ParameterType::ParameterType(std::string_view name, const Value& defaultValue, std::string_view range,
                             std::string_view group, unsigned long usage)
    : _name(name)
    , _default(defaultValue)
    , _range(range)
    , _group(group)
    , _usage(usage)
{
    InitializeRange();
}

ParameterType::ParameterType(const ParameterType& other) = default;
ParameterType::~ParameterType() = default;

void ParameterType::InitializeRange()
{
    const std::vector<std::string> fields = SplitList(_range);
    if (fields.empty())
        return;

    const std::string& kind = fields.front();
    if (kind == "slider") {
        constexpr double kFinestStep = 0.00001;
        const auto number = [&](size_t position, double absent) {
            return position < fields.size() ? Base::LeadingDouble(fields[position]) : absent;
        };
        _min = number(1, 0);
        _max = number(2, 0);
        _step = number(3, kFinestStep);
        _secondMin = number(4, _min);
        _secondMax = number(5, _max);
    } else if (kind == "enumnumeric" || kind == "enumstring") {
        _max = static_cast<double>(fields.size() - 1);
    } else if (kind == "checkbox" || kind == "color" || kind == "group") {
        _max = _secondMax = 1;
    }
}

void ParameterType::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction)) {
        item.SetName("imgParmType");
        item.AddAttribute("Name", _name);
        item.AddAttribute("Default", _default);
        item.AddAttribute("Range", _range);
        item.AddAttribute("Usage", BitsToString(_usage, "Usage"));
        item.AddAttribute("Type", EnumToString(_default.GetValueType(), "ValueType"));
        return;
    }

    _name = item.GetAttributeAsString("Name");
    _range = item.GetAttributeAsString("Range");
    _usage = StringToBits(item.GetAttributeAsString("Usage"), "Usage");
    const long kind = FindEnum(item.GetAttributeAsString("Type"), "ValueType").value_or(vtString);
    _default.Replace(ReadStoredValue(item.GetAttributeAsString("Default"), static_cast<ValueType>(kind)));
}

} // namespace IMGEngine
