#include "img/adapter/IMGObject.h"

#include "img/adapter/IMGKeyframer.h"
#include "img/adapter/IMGParameter.h"
#include "img/adapter/IMGTextLayer.h"

using namespace IMGEngine;

namespace IMGAdapter {

template <class Handle>
std::shared_ptr<Handle> IMGObject::NewHandle(const auto&... arguments) const
{
    return Ask(std::shared_ptr<Handle>(),
               [&](Object& object) { return std::make_shared<Handle>(object.GetThisPtr(), arguments...); });
}

std::shared_ptr<IIMGKeyframer> IMGObject::GetKeyframer()
{
    return NewHandle<IMGKeyframer>();
}

std::shared_ptr<IIMGTextLayer> IMGObject::GetTextLayer()
{
    return NewHandle<IMGTextLayer>();
}

std::shared_ptr<IIMGParameter> IMGObject::GetParameter(const std::string& parmName)
{
    return NewHandle<IMGParameter>(parmName);
}

double IMGObject::GetObjectTimeStart()
{
    return Ask(0.0, [](Object& object) { return object.GetObjectTime().GetStart(); });
}

double IMGObject::GetObjectTimeEnd()
{
    return Ask(0.0, [](Object& object) { return object.GetObjectTime().GetEnd(); });
}

} // namespace IMGAdapter
