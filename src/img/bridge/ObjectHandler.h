#pragma once

#include "img/bridge/RenderNode.h"
#include "img/engine/Object.h"

#include <span>

namespace IMGRenderNemo {

/// An object's parameter, and the node's parameter that gets its value unchanged.
struct Forwarded {
    std::string_view from;
    std::string_view to = from;
};

/// Keeps the nodes that were made for one object in step with that object.
/// While it exists it fills the object's engine-handler slot, so that destroying the object asks for a rebuild.
class ObjectHandler {
public:
    ObjectHandler(const ObjectHandler&) = delete;
    ObjectHandler& operator=(const ObjectHandler&) = delete;
    virtual ~ObjectHandler();

    /// Called in every frame, when the object's calc values are final.
    virtual void Update() = 0;

protected:
    explicit ObjectHandler(IMGEngine::ObjectPtr object);

    const IMGEngine::ObjectPtr _object;
};

/// A parameter's calc value, which is what gets drawn.
const IMGEngine::Value& Calc(const IMGEngine::Object& object, std::string_view name);
/// The position of that value in its parameter's list of choices.
int32_t CalcChoice(const IMGEngine::Object& object, std::string_view name);
/// Alive and visible. Neither is inherited.
bool IsShown(const IMGEngine::Object& object);

/// A number or a text as the compositor takes it.
Nemo::Value ToNodeValue(const IMGEngine::Value& value);
void Forward(const IMGEngine::Object& object, std::span<const Forwarded> parameters, RenderNode& node);

} // namespace IMGRenderNemo
