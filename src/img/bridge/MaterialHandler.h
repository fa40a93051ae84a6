#pragma once

#include "img/bridge/Color.h"
#include "img/bridge/ObjectHandler.h"

namespace IMGRenderNemo {

/// Gives a geometry node the surface that a material describes. The tint is left to the material's owner, which has
/// colours of its own to mix in.
class MaterialHandler final : public ObjectHandler {
public:
    MaterialHandler(IMGEngine::ObjectPtr material, RenderNode& node);

    void Update() override;

    const IMGEngine::Object& GetMaterial() const { return *_object; }
    RenderNode& GetNode() const { return _node; }
    Color GetColor() const { return Color::Read(_object->Parms(), "DiffuseColor"); }

private:
    RenderNode& _node;
};

} // namespace IMGRenderNemo
