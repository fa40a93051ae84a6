#pragma once

#include "img/bridge/ObjectHandler.h"

namespace IMGRenderNemo {

/// Gives a custom filter node the pixel operation of a shader object, and its parameters as uniforms.
class ShaderHandler final : public ObjectHandler {
public:
    ShaderHandler(IMGEngine::ObjectPtr shader, RenderNode& node);

    void Update() override;

private:
    RenderNode& _node;
    std::vector<std::string> _uniforms;
};

} // namespace IMGRenderNemo
