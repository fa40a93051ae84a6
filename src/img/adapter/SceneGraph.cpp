#include "img/adapter/SceneGraph.h"

#include "img/adapter/ObjectTypeList.h"

#include <utility>

using namespace IMGEngine;
using IMGRenderNemo::RenderNemo;

namespace IMGAdapter {
namespace {

constexpr long kRenderObjectID = 0;

} // namespace

SceneGraph::~SceneGraph()
{
    Close();
}

bool SceneGraph::Open()
{
    return Guarded(false, [&] {
        Close();
        GraphFactory::Initialize(g_IMGObjectTypeList);
        _factory = GraphFactory::CreateGraphFactory();
        return _factory->CreateObject("Scene") != nullptr;
    });
}

void SceneGraph::Close()
{
    const IMGLock lock;
    Do([&](GraphFactory& factory) {
        ReleaseRender();
        factory.DestroyAllObjects();
    });
    _factory.reset();
    _hits.clear();
}

RenderNemo& SceneGraph::CreateRender()
{
    ReleaseRender();
    _render = std::static_pointer_cast<RenderNemo>(
        _factory->CreateObject(RenderNemo::ClassName, /*create=*/true, kRenderObjectID));
    return *_render;
}

void SceneGraph::ReleaseRender()
{
    // It gives up its nodes when it is disconnected from the scene.
    _factory->DestroyObject(std::exchange(_render, nullptr));
}

} // namespace IMGAdapter
