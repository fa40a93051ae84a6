#include "img/bridge/ParameterMapping.h"

#include "base/Text.h"
#include "img/engine/ValueUtilities.h"

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

/// The two names, the scale, the offset, and a number that has no use.
constexpr size_t kFieldsPerMapping = 5;

} // namespace

std::vector<ParameterMapping> ParameterMapping::Parse(std::string_view list)
{
    const std::vector<std::string> fields = ValueUtilities::SplitList(list, ",");
    std::vector<ParameterMapping> mappings;
    for (size_t first = 0; first + kFieldsPerMapping <= fields.size(); first += kFieldsPerMapping) {
        ParameterMapping& mapping = mappings.emplace_back();
        mapping._from = fields[first];
        mapping._to = fields[first + 1];
        mapping._scale = Base::LeadingDouble(fields[first + 2]);
        mapping._offset = Base::LeadingDouble(fields[first + 3]);
    }
    return mappings;
}

void ParameterMapping::AssumeDefault(const Object& object, RenderNode& node) const
{
    const Parameter& parameter = object.Parms()[_from];
    node.Assume(_to, Convert(parameter, parameter.GetDefaultValue()));
}

void ParameterMapping::Apply(const Object& object, RenderNode& node) const
{
    const Parameter& parameter = object.Parms()[_from];
    node.Set(_to, Convert(parameter, parameter.GetCalcValue()));
}

Nemo::Value ParameterMapping::Convert(const Parameter& parameter, const Value& value) const
{
    if (parameter.GetRange().find("enumstring,") != std::string::npos)
        return static_cast<int32_t>(ValueUtilities::ParmStringToEnum(value.AsString(), parameter.GetRange()));
    return _offset + value.AsDouble() * _scale;
}

} // namespace IMGRenderNemo
