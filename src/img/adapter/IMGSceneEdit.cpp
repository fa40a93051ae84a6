#include "img/adapter/IMGSceneEdit.h"

#include "base/URL.h"
#include "img/adapter/IMGObject.h"

using namespace IMGEngine;

namespace IMGAdapter {
namespace {

const ReadOptions kSceneAsRoot{.rootClass = "Scene"};

std::string_view ClassOfKind(const std::string& kind)
{
    return kind.empty() ? Object::ClassName : std::string_view(kind);
}

/// Also forgets the settings, so that a scene is read alike whichever came before it.
void Clear(GraphFactory& factory)
{
    factory.DestroyAllButRenderEngine();
    factory.SetDuration(0, tmNoChange);
    factory.SetFPS(0);
    factory.SetResolution(0, 0, 0);
}

/// False when `read` brought no scene. The graph then has an empty one.
bool ReplaceScene(GraphFactory& factory, const auto& read)
{
    Clear(factory);
    const bool loaded = Guarded(false, [&] { return read() && factory.GetCurrentScene(); });
    if (!loaded) {
        Clear(factory);
        factory.CreateObject("Scene");
    }
    factory.SetCurrentTime(0);
    factory.SetNeedCalculateBounds();
    return loaded;
}

} // namespace

long IMGSceneEdit::CreateSceneFromFile(const std::string& fileName)
{
    return _graph->Ask(kNoID, [&](GraphFactory& factory) {
        const std::string path = PI_Paths_FileURLToPath(fileName).value_or(fileName);
        ReplaceScene(factory, [&] { return factory.ReadFromArchiveXML(path, kSceneAsRoot); });
        return factory.GetCurrentScene()->GetObjectID();
    });
}

long IMGSceneEdit::CreateSceneFromString(const std::string& xml)
{
    return _graph->Ask(kNoID, [&](GraphFactory& factory) {
        const bool loaded = ReplaceScene(factory, [&] { return factory.ReadFromArchiveXMLString(xml, kSceneAsRoot); });
        return loaded ? factory.GetCurrentScene()->GetObjectID() : kNoID;
    });
}

std::string IMGSceneEdit::WriteSceneToString(const std::string& description)
{
    return _graph->Ask(std::string(), [&](GraphFactory& factory) {
        // Images, fonts and looks hang below the scene, so following references would write them twice.
        const Value text = factory.WriteToArchiveXMLString(factory.GetCurrentScene(), {.callerText = description});
        return text.GetValueType() == vtString ? text.AsString() : std::string();
    });
}

long IMGSceneEdit::GetObjectCount(const std::string& kind)
{
    return _graph->Ask(0L, [&](GraphFactory& factory) { return factory.GetObjectCount(ClassOfKind(kind)); });
}

long IMGSceneEdit::GetObject(const std::string& kind, long index)
{
    return _graph->Ask(kNoID, [&](GraphFactory& factory) {
        const ObjectPtr object = factory.GetObject(ClassOfKind(kind), index);
        return object ? object->GetObjectID() : kNoID;
    });
}

std::shared_ptr<IIMGObject> IMGSceneEdit::GetObjectByID(long objectID)
{
    return _graph->Ask(std::shared_ptr<IMGObject>(), [&](GraphFactory& factory) {
        const ObjectPtr object = factory.GetObjectByID(objectID);
        return object ? std::make_shared<IMGObject>(object) : nullptr;
    });
}

long IMGSceneEdit::GetImageProvider(long objectID)
{
    return _graph->Ask(kNoID, [&](GraphFactory& factory) {
        const ObjectPtr object = factory.GetObjectByID(objectID);
        if (object && object->IsKindOf("MediaLayer"))
            return object->Parms()["FillImage"].GetValue().AsID();

        const ObjectPtr material = object ? object->GetFirstChild(ctObjectToMaterial) : nullptr;
        return material ? material->Parms()["MainImage"].GetValue().AsID() : kNoID;
    });
}

double IMGSceneEdit::GetDuration()
{
    return _graph->Ask(0.0, [](GraphFactory& factory) {
        return factory.GetCurrentScene()->Parms()["SceneDuration"].GetValue().AsDouble();
    });
}

double IMGSceneEdit::GetCurrentTime()
{
    return _graph->Ask(0.0, [](GraphFactory& factory) { return factory.GetCurrentTime(); });
}

bool IMGSceneEdit::HaveResourceValuesChanged()
{
    return _graph->Ask(false, [](GraphFactory& factory) { return factory.HaveResourceValuesChanged(); });
}

} // namespace IMGAdapter
