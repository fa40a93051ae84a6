#include "img/adapter/IMGProcessing.h"

#include "img/engine/ValueUtilities.h"

#include <algorithm>

using namespace IMGEngine;
using IMGRenderNemo::RenderNemo;

namespace IMGAdapter {
namespace {

constexpr std::string_view kInputClass = "ImageExplicit";

/// False while no render object is attached.
bool CallRender(SceneGraph& graph, bool (RenderNemo::*operation)())
{
    return graph.Ask(false, [&](GraphFactory& factory) {
        factory.SetNeedCalculateBounds();
        return graph.GetRender() && (graph.GetRender()->*operation)();
    });
}

template <class Result, class Operation>
Result AskInput(SceneGraph& graph, long index, const Operation& operation)
{
    return graph.Ask(Result(), [&](GraphFactory& factory) {
        const ObjectPtr input = factory.GetObject(kInputClass, index);
        return input ? operation(*input) : Result();
    });
}

} // namespace

bool IMGProcessing::AttachRenderNemo(std::shared_ptr<Nemo::IInstance> instance, std::shared_ptr<Nemo::IScene> scene,
                                     long width, long height, double pixelAspect, double fps, double duration)
{
    return _graph->Ask(false, [&](GraphFactory& factory) {
        RenderNemo& render = _graph->CreateRender();
        render.SetCompositor(instance, scene);

        const ObjectPtr root = factory.GetCurrentScene();
        // Also for an unchanged raster: this is what makes the text layers lay out again after a change of font.
        factory.SetResolution(width, height, pixelAspect);
        factory.SetFPS(fps);
        factory.SetDuration(duration,
                            root->Parms()["SceneTimeMode"].GetValue() == "tmStretch" ? tmStretch : tmNoChange);
        factory.SetNeedCalculateBounds();
        return factory.CreateConnection(ctRenderToScene, render.GetThisPtr(), root) != nullptr;
    });
}

void IMGProcessing::ReleaseRenderNemo()
{
    _graph->Do([&](GraphFactory&) { _graph->ReleaseRender(); });
}

bool IMGProcessing::ResourceBegin()
{
    return CallRender(*_graph, &RenderNemo::ResourceBegin);
}

bool IMGProcessing::ResourceEnd()
{
    return CallRender(*_graph, &RenderNemo::ResourceEnd);
}

void IMGProcessing::SetSampleRenderNemo(std::shared_ptr<Nemo::ISample> sample)
{
    _graph->Do([&](GraphFactory&) {
        if (RenderNemo* render = _graph->GetRender())
            render->SetSample(std::move(sample));
    });
}

void IMGProcessing::SetProcessTime(double time)
{
    _graph->Do([&](GraphFactory& factory) {
        const double lastFrame = factory.GetDuration() - (factory.GetFPS() > 0 ? 1 / factory.GetFPS() : 0);
        factory.SetCurrentTime(std::max(0.0, std::min(time, lastFrame)));
        factory.SetNeedCalculateBounds();
    });
}

bool IMGProcessing::Process()
{
    return CallRender(*_graph, &RenderNemo::ProcessFrame);
}

long IMGProcessing::GetInputCount()
{
    return _graph->Ask(0L, [](GraphFactory& factory) { return factory.GetObjectCount(kInputClass); });
}

std::string IMGProcessing::GetInputData(long index, double& start, double& end)
{
    return AskInput<std::string>(*_graph, index, [&](const Object& input) {
        start = input.GetObjectTime().GetStart();
        end = input.GetObjectTime().GetEnd();

        if (std::string name = input.Parms()["ImageName"].GetValue().AsString(); !name.empty())
            return name;
        return ValueUtilities::PathToSystem("?{SabrelContent}IMG-Templates/-Assets/DropZone0"
                                            + input.Parms()["DropZone"].GetValue().AsString() + ".jpg");
    });
}

std::string IMGProcessing::GetInputSourceRefID(long index)
{
    return AskInput<std::string>(
        *_graph, index, [](const Object& input) { return input.Parms()[Object::SourceRefID].GetValue().AsString(); });
}

long IMGProcessing::GetInputDropzone(long index)
{
    return AskInput<long>(*_graph, index,
                          [](const Object& input) { return input.Parms()["DropZone"].GetValue().AsLong(); });
}

} // namespace IMGAdapter
