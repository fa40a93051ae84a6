#include "img/bridge/ObjectHandler.h"

#include "img/engine/ValueUtilities.h"

using namespace IMGEngine;

namespace IMGRenderNemo {

ObjectHandler::ObjectHandler(ObjectPtr object)
    : _object(std::move(object))
{
    _object->SetEngineHandler(this);
}

ObjectHandler::~ObjectHandler()
{
    _object->SetEngineHandler(nullptr);
}

const Value& Calc(const Object& object, std::string_view name)
{
    return object.Parms()[name].GetCalcValue();
}

int32_t CalcChoice(const Object& object, std::string_view name)
{
    const Parameter& parameter = object.Parms()[name];
    return static_cast<int32_t>(
        ValueUtilities::ParmStringToEnum(parameter.GetCalcValue().AsString(), parameter.GetRange()));
}

bool IsShown(const Object& object)
{
    return Calc(object, "Visible").AsBool() && Calc(object, "Alive").AsBool();
}

Nemo::Value ToNodeValue(const Value& value)
{
    if (value.GetValueType() == vtString)
        return value.AsString();
    return value.AsDouble();
}

void Forward(const Object& object, std::span<const Forwarded> parameters, RenderNode& node)
{
    for (const auto& [from, to] : parameters)
        node.Set(to, ToNodeValue(Calc(object, from)));
}

} // namespace IMGRenderNemo
