#pragma once

#include "img/bridge/MaterialHandler.h"
#include "img/bridge/ParameterMapping.h"
#include "img/bridge/TransformHandler.h"

#include <optional>

namespace IMGRenderNemo {

/// Drives the one node that draws a geometry object: a plane, a wipe, a peel, a picture in picture.
class GeometryHandler final : public TransformHandler {
public:
    GeometryHandler(IMGEngine::ObjectPtr geometry, RenderNode& node, Ancestry ancestry);

    void Update() override;

private:
    std::vector<ParameterMapping> _mappings;
    std::optional<MaterialHandler> _material;
};

} // namespace IMGRenderNemo
