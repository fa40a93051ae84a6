#pragma once

#include "img/engine/Object.h"

namespace IMGEngine {

/// The base of the one object that turns the graph into pictures; the engine core itself draws nothing.
/// It is the parent of its scene, through ctRenderToScene, and outlives the loading of another scene.
class RenderEngine : public Object {
public:
    static constexpr char ClassName[] = "RenderEngine";
    using MyType = TypeOf<RenderEngine, Object, DoNotShowType | BaseClass>;

    using Object::Object;

    /// Brings the render resources up to date with the graph, and answers whether they can be used.
    virtual bool ResourceBegin() { return true; }
    /// Releases all that ResourceBegin built.
    virtual bool ResourceEnd() { return true; }
};

} // namespace IMGEngine
