#include "img/bridge/RenderNemo.h"

#include "img/bridge/SceneBuilder.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/Traverser.h"

#include <utility>

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

/// Behaviours come before transforms: a geometry hands its colour to its material after a fader has written it.
constexpr std::string_view kPassOrder =
    "Scene,Template,Behavior,ImageProvider,Light,Filter,Transform,Shader,Material,Object";

} // namespace

RenderNemo::RenderNemo(long objectID, const ObjectTypePtr& type)
    : RenderEngine(objectID, type)
{
}

RenderNemo::~RenderNemo() = default;

bool RenderNemo::Initialize(bool create)
{
    AddObserver(GetThisPtr());
    return RenderEngine::Initialize(create);
}

bool RenderNemo::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                                const std::string& parmName)
{
    if (event == etChildConnected && source->IsKindOf("Scene"))
        TakeScene(source);
    else if (event == etChildDisconnected && _traverser && source == _traverser->GetRootObject())
        ReleaseScene();
    return RenderEngine::ObserverUpdate(event, sender, source, parmName);
}

void RenderNemo::TakeScene(const ObjectPtr& scene)
{
    ReleaseScene();
    GetGraphFactory()->FixupSceneForNemo(scene);
    _traverser = GetGraphFactory()->CreateTraverser(kPassOrder);
    _traverser->SetRootObject(scene);
}

void RenderNemo::ReleaseScene()
{
    ResourceEnd();
    if (_traverser)
        GetGraphFactory()->DestroyTraverser(std::exchange(_traverser, nullptr));
}

void RenderNemo::SetCompositor(std::shared_ptr<Nemo::IInstance> instance, std::shared_ptr<Nemo::IScene> scene)
{
    ResourceEnd();
    _nemoInstance = std::move(instance);
    _nemoScene = std::move(scene);
}

bool RenderNemo::ResourceBegin()
{
    ResourceEnd();
    if (!_traverser || !_nemoInstance || !_nemoScene)
        return false;

    // Before Prepare, which would take a changed text as dealt with and keep its old layout.
    _traverser->ProcessMemberFunction(&Object::Rebuild, &Object::NeedRebuild, true, /*rebuild=*/true);
    RunPass(&Object::Prepare);
    RunPass(&Object::PreProcess);
    // New nodes get all their lights anyway.
    for (const ObjectPtr& object : _traverser->GetProcessList())
        object->Parms()["ForceLightUpdate"].SetValue(false);

    auto resources = std::make_unique<SceneResources>(*_nemoInstance, *_nemoScene);
    SceneBuilder::Build(_traverser->GetRootObject(), *resources);
    _resources = std::move(resources);

    // Last, since much of the above raises it.
    GetGraphFactory()->SetHaveResourceValuesChanged(false);
    return RenderEngine::ResourceBegin();
}

bool RenderNemo::ResourceEnd()
{
    _resources.reset();
    _sample.reset();

    GraphFactory& factory = *GetGraphFactory();
    while (const ObjectPtr destroyed = factory.GetDestroyedObject())
        factory.FinalizeDestroyedObject(destroyed);
    return RenderEngine::ResourceEnd();
}

bool RenderNemo::ProcessFrame()
{
    const std::shared_ptr<Nemo::ISample> sample = std::exchange(_sample, nullptr);
    if (!_resources)
        return false;

    RunPass(&Object::Prepare);
    RunPass(&Object::PreProcess);
    RunPass(&Object::Process);
    _resources->Update();
    RunPass(&Object::PostProcess);

    if (sample)
        _resources->GetGraph().WriteChanges(*sample);
    return !GetGraphFactory()->HaveResourceValuesChanged();
}

void RenderNemo::RunPass(bool (Object::*pass)())
{
    _traverser->ProcessMemberFunction(pass, /*rebuild=*/true);
}

} // namespace IMGRenderNemo
