#include "img/bridge/Color.h"

#include "img/engine/ParameterList.h"

namespace IMGRenderNemo {

Color Color::Read(const IMGEngine::ParameterList& parameters, std::string_view prefix)
{
    std::string name;
    const auto read = [&](std::string_view channel) {
        const float value = parameters[name.assign(prefix).append(channel)].GetCalcValue().AsFloat();
        return value >= 0 ? value : 1;
    };
    return {read("Red"), read("Green"), read("Blue"), read("Alpha")};
}

} // namespace IMGRenderNemo
