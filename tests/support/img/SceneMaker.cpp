#include "support/img/SceneMaker.h"

#include "img/adapter/ObjectTypeList.h"
#include "img/engine/ITextLayer.h"
#include "img/engine/ITimeCurve.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace IMGEngine;

namespace Support {

SceneMaker::SceneMaker(double duration)
{
    GraphFactory::Initialize(g_IMGObjectTypeList);
    _factory = GraphFactory::CreateGraphFactory();
    _factory->SetDuration(duration, tmNoChange);
    _scene = _factory->CreateObject("Scene");
    Set(_scene, {{"SceneDuration", duration}, {"SceneFPS", 30.0}, {"SceneVersion", 1}});
    _factory->SetResolution(1280, 720, 1.0);
}

SceneMaker::~SceneMaker()
{
    _factory->DestroyAllObjects();
}

ObjectPtr SceneMaker::Add(std::string_view type, const Settings& settings, const ObjectPtr& parent)
{
    const ObjectPtr object = _factory->CreateObject(type);
    const ObjectPtr& above = parent ? parent : _scene;
    if (!object || above->GetChildConnectionType(object) == ctMAX)
        throw std::runtime_error("There can be no " + std::string(type) + " here");

    _factory->CreateConnection(above->GetChildConnectionType(object), above, object);
    Set(object, settings);
    return object;
}

void SceneMaker::Set(const ObjectPtr& object, const Settings& settings)
{
    for (const auto& [name, value] : settings) {
        EXPECT_GE(object->Parms().GetIndex(name), 0) << "There is no parameter " << name;
        object->Parms()[name].SetValue(value);
    }
}

ObjectPtr SceneMaker::AddDropZone(std::string_view type, const Settings& settings, const ObjectPtr& parent)
{
    const long number = _factory->GetObjectCount("ImageExplicit") + 1;
    const long image = Add("ImageExplicit", {{"DropZone", number}, {"SourceRefID", 1000 + number}})->GetObjectID();
    const ObjectPtr object = Add(type, settings, parent);
    if (object->IsKindOf("MediaLayer"))
        Set(object, {{"FillImage", image}});
    else
        Set(MaterialOf(object), {{"MainImage", image}});
    return object;
}

ObjectPtr SceneMaker::AddFont(long points)
{
    return Add("Font", {{"PointsHeight", points}});
}

ObjectPtr SceneMaker::AddLook(const std::vector<Settings>& details)
{
    const ObjectPtr look = Add("Look");
    for (const Settings& detail : details)
        Add("Detail", detail, look);
    return look;
}

ObjectPtr SceneMaker::AddText(const std::string& text, const ObjectPtr& font, const ObjectPtr& look,
                              const Settings& settings, const ObjectPtr& parent)
{
    const ObjectPtr layer = Add("TextLayer", settings, parent);
    layer->FindInterface<ITextLayer>()->InsertString(text, font->GetObjectID(), look->GetObjectID(), 0, 0);
    return layer;
}

ObjectPtr SceneMaker::Animate(const ObjectPtr& object, const std::string& parmName, double from, double to)
{
    const ObjectPtr keyframer = Add("Keyframer", {{"ModifyParameters", parmName}}, object);
    ITimeCurve& curves = *keyframer->FindInterface<ITimeCurve>();
    curves.SetKey(parmName, ITimeCurve::kNewKey, cktLinear, 0, from, 0, 0, 0, 0, false);
    curves.SetKey(parmName, ITimeCurve::kNewKey, cktLinear, _factory->GetDuration(), to, 0, 0, 0, 0, false);
    return keyframer;
}

std::string SceneMaker::ToText() const
{
    return _factory->WriteToArchiveXMLString(_scene).AsString();
}

} // namespace Support
