#pragma once

#include "img/adapter/IIMGParameter.h"
#include "img/adapter/ObjectHandle.h"

namespace IMGAdapter {

/// Finds its parameter by name at each call, since parameters move when others are added.
class IMGParameter final : public ObjectHandle<IIMGParameter> {
public:
    IMGParameter(const IMGEngine::ObjectPtr& object, std::string parmName)
        : ObjectHandle(object)
        , _parmName(std::move(parmName))
    {
    }

    double GetCalcValueAsDouble() override
    {
        return Ask(0.0, [&](IMGEngine::Object& object) { return object.Parms()[_parmName].GetCalcValue().AsDouble(); });
    }

private:
    std::string _parmName;
};

} // namespace IMGAdapter
