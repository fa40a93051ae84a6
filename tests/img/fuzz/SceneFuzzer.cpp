#include "img/fuzz/SceneFuzzer.h"

#include "base/Assert.h"
#include "img/adapter/ObjectTypeList.h"
#include "img/bridge/RenderNemo.h"
#include "img/engine/Archive.h"
#include "nemo/core/IEngine.h"

namespace {

using namespace IMGEngine;
using IMGRenderNemo::RenderNemo;

/// Builds the nodes and sends them a frame. The compositor is not started, so nothing is drawn.
void ProcessFrame(GraphFactory& graph, const ObjectPtr& scene)
{
    const auto compositor = Nemo::GetNemoEngine()->CreateInstance();
    const auto nodes = compositor->CreateScene();
    const auto render = std::static_pointer_cast<RenderNemo>(graph.CreateObject(RenderNemo::ClassName));
    render->SetCompositor(compositor, nodes);
    graph.SetResolution(160, 90, 1);
    graph.CreateConnection(ctRenderToScene, render, scene);

    render->ResourceBegin();
    render->SetSample(compositor->CreateSample(nodes));
    graph.SetCurrentTime(1);
    render->ProcessFrame();
    graph.DestroyObject(render);
}

/// Does what the editor does to any scene that it has loaded.
void Exercise(GraphFactory& graph)
{
    if (const ObjectPtr scene = graph.GetCurrentScene())
        ProcessFrame(graph, scene);
    graph.CalculateBounds();
    graph.SetDuration(graph.GetDuration() / 2, tmTrimTail);

    // Whatever was read has to be saved in a form that can be read again.
    const Value saved = graph.WriteToArchiveXMLString(graph.GetCurrentScene(), {.addReferencedObjects = true});
    KIV_ASSERT(Archive("", "", "", adRead).ReadArchiveFromString(saved.AsString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(data, data + size);
    GraphFactory::Initialize(g_IMGObjectTypeList);
    const GraphFactoryPtr graph = GraphFactory::CreateGraphFactory();
    graph->SetDuration(10, tmNoChange);
    graph->CreateObject("RenderEngine");
    const ObjectPtr scene = graph->CreateObject("Scene");
    graph->CreateConnection(ctSceneToRoot, scene, graph->CreateObject("Geometry"));

    graph->RedoTransaction(text);
    Exercise(*graph);
    graph->UndoTransaction(text);

    graph->DestroyAllButRenderEngine();
    graph->ReadFromArchiveXMLString(text);
    graph->ReadFromArchiveXMLString(text, graph->GetCurrentScene(), {.asCopies = true});
    Exercise(*graph);

    graph->DestroyAllObjects();
    return 0;
}
