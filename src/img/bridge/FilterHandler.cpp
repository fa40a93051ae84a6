#include "img/bridge/FilterHandler.h"

#include "img/engine/ValueUtilities.h"

using namespace IMGEngine;

namespace IMGRenderNemo {

FilterHandler::FilterHandler(ObjectPtr filter, RenderNode& node)
    : ObjectHandler(std::move(filter))
    , _node(node)
    , _parameters(ValueUtilities::SplitList(Calc(*_object, "NemoParameters").AsString(), ","))
{
    for (const std::string& name : _parameters)
        _node.Assume(name, ToNodeValue(_object->Parms()[name].GetDefaultValue()));
}

void FilterHandler::Update()
{
    for (const std::string& name : _parameters)
        _node.Set(name, ToNodeValue(Calc(*_object, name)));
}

} // namespace IMGRenderNemo
