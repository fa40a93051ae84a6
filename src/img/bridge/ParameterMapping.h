#pragma once

#include "img/bridge/RenderNode.h"
#include "img/engine/Object.h"

namespace IMGRenderNemo {

/// One entry of a geometry's "NemoParameters": how a parameter of the object becomes one of its node.
class ParameterMapping {
public:
    /// Reads a list such as "Progress,Position,-2,1,0,Radius,Radius,0.01,0,2.0". An incomplete last entry is dropped.
    static std::vector<ParameterMapping> Parse(std::string_view list);

    /// Leaves the node at its own default for as long as the object's parameter has not left its own.
    void AssumeDefault(const IMGEngine::Object& object, RenderNode& node) const;
    void Apply(const IMGEngine::Object& object, RenderNode& node) const;

private:
    Nemo::Value Convert(const IMGEngine::Parameter& parameter, const IMGEngine::Value& value) const;

    std::string _from;
    std::string _to;
    double _scale = 1;
    double _offset = 0;
};

} // namespace IMGRenderNemo
