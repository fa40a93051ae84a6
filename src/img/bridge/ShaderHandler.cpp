#include "img/bridge/ShaderHandler.h"

#include "img/engine/ValueUtilities.h"

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

/// A name, followed by a register, a scale and an offset that only an older renderer read.
constexpr size_t kFieldsPerUniform = 4;

} // namespace

ShaderHandler::ShaderHandler(ObjectPtr shader, RenderNode& node)
    : ObjectHandler(std::move(shader))
    , _node(node)
{
    if (const std::string operation = Calc(*_object, "NemoPixelOperation").AsString(); !operation.empty()) {
        _node.Configure("PixelParameters", Calc(*_object, "NemoAdditionalParameters").AsString());
        _node.Configure("PixelOperation", operation);
    }

    const auto fields = ValueUtilities::SplitList(Calc(*_object, "Parameters3DServer").AsString(), ",");
    for (size_t first = 0; first + kFieldsPerUniform <= fields.size(); first += kFieldsPerUniform)
        _uniforms.push_back(fields[first]);
}

void ShaderHandler::Update()
{
    for (const std::string& name : _uniforms)
        _node.Set(name, Calc(*_object, name).AsDouble());
}

} // namespace IMGRenderNemo
