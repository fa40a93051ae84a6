#pragma once

#include "img/bridge/Color.h"
#include "img/bridge/ObjectHandler.h"

namespace IMGRenderNemo {

class TransformHandler;

/// What lies above an object in its scene.
struct Ancestry {
    const IMGEngine::Object& scene;
    /// The nearest ancestor that has a node.
    const TransformHandler* parent = nullptr;
    /// The nearest group layer.
    IMGEngine::ObjectPtr group{};
};

/// Places a node where the scene graph's bounds have its object, and with it the nodes of the object's children.
class TransformHandler : public ObjectHandler {
public:
    TransformHandler(IMGEngine::ObjectPtr transform, RenderNode& node, Ancestry ancestry);

    void Update() override;

protected:
    double GetDistance() const { return Calc(*_object, "Distance").AsDouble(); }
    /// What the node has in common with any others that draw for the object: distance, depth test and visibility.
    void SetPresence(RenderNode& node) const;
    /// Inside a button that is highlighted by its shape, the scene's colour for that button replaces `color`.
    void SetTint(RenderNode& node, const Color& color) const;

    RenderNode& _node;

private:
    Ancestry _ancestry;
};

} // namespace IMGRenderNemo
