#pragma once

#include "img/engine/RenderEngine.h"

namespace Nemo {
class IInstance;
class ISample;
class IScene;
} // namespace Nemo

namespace IMGRenderNemo {

class SceneResources;

/// The render engine that draws the scene connected below it with the Nemo compositor.
///
/// ResourceBegin mirrors the scene as nodes, and each frame only sends them values. An edit that needs other nodes
/// raises the factory's HaveResourceValuesChanged, and waits for the next ResourceBegin.
class RenderNemo final : public IMGEngine::RenderEngine {
public:
    static constexpr char ClassName[] = "RenderNemo";
    using MyType =
        IMGEngine::TypeOf<RenderNemo, RenderEngine,
                          IMGEngine::DoNotShowType | IMGEngine::SingleInstanceOnly | IMGEngine::VideoRenderEngine>;

    RenderNemo(long objectID, const IMGEngine::ObjectTypePtr& type);
    ~RenderNemo() override;

    bool Initialize(bool create) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;

    /// Where the nodes go. Call it before ResourceBegin.
    void SetCompositor(std::shared_ptr<Nemo::IInstance> instance, std::shared_ptr<Nemo::IScene> scene);
    bool ResourceBegin() override;
    bool ResourceEnd() override;

    void SetSample(std::shared_ptr<Nemo::ISample> sample) { _sample = std::move(sample); }
    /// Evaluates the scene at the factory's current time, writes the result into the sample, and drops the sample.
    /// False when the nodes are missing or out of date.
    bool ProcessFrame();

private:
    void TakeScene(const IMGEngine::ObjectPtr& scene);
    void ReleaseScene();
    void RunPass(bool (Object::*pass)());

    std::shared_ptr<Nemo::IInstance> _nemoInstance;
    std::shared_ptr<Nemo::IScene> _nemoScene;
    std::shared_ptr<Nemo::ISample> _sample;
    /// Rooted at the scene, while there is one.
    IMGEngine::TraverserPtr _traverser;
    std::unique_ptr<SceneResources> _resources;
};

} // namespace IMGRenderNemo
