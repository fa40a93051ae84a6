#pragma once

#include "img/bridge/ObjectHandler.h"

namespace IMGRenderNemo {

/// Passes a filter object's parameters on to one of the nodes that carry it out.
class FilterHandler final : public ObjectHandler {
public:
    FilterHandler(IMGEngine::ObjectPtr filter, RenderNode& node);

    void Update() override;

private:
    RenderNode& _node;
    std::vector<std::string> _parameters;
};

} // namespace IMGRenderNemo
