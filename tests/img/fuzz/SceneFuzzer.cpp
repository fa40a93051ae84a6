#include "img/fuzz/SceneFuzzer.h"

#include "base/Assert.h"
#include "img/engine/Archive.h"
#include "img/engine/SurfaceTypes.h"
#include "img/engine/TestGraph.h"
#include "img/objects/Fader.h"
#include "img/objects/Keyframer.h"
#include "img/objects/ParmRand.h"

namespace {

using namespace IMGEngine;
using namespace IMGObjectsStandard;

std::vector<ObjectTypeConstructor> FuzzedTypes()
{
    std::vector<ObjectTypeConstructor> types = StageTypes::kSurfaceTypes;
    types.insert(types.end(), {StageTypes::TextLayer::MyType::ConstructType, Fader::MyType::ConstructType,
                               Keyframer::MyType::ConstructType, ParmRand::MyType::ConstructType});
    return types;
}

/// Does what the editor does to any scene that it has loaded.
void Exercise(GraphFactory& graph)
{
    graph.SetCurrentTime(1);
    for (const auto pass : {&Object::Prepare, &Object::PreProcess, &Object::Process, &Object::PostProcess}) {
        for (const ObjectPtr& object : graph.GetObjects())
            (*object.*pass)();
    }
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
    const TestGraph graph(FuzzedTypes());
    graph->SetDuration(10, tmNoChange);
    graph->CreateObject("RenderEngine");
    graph.Add("Geometry", graph->CreateObject("Scene"));

    graph->RedoTransaction(text);
    Exercise(*graph);
    graph->UndoTransaction(text);

    graph->DestroyAllButRenderEngine();
    graph->ReadFromArchiveXMLString(text);
    graph->ReadFromArchiveXMLString(text, graph->GetCurrentScene(), {.asCopies = true});
    Exercise(*graph);
    return 0;
}
