#include "scenes/Scene.h"

#include "img/adapter/ObjectTypeList.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ITextLayer.h"

using namespace IMGEngine;

namespace Content {

namespace {

/// The editor knows this text, and puts its translation in its place.
constexpr char kPlaceholderText[] = "Your Text Here";

GraphFactoryPtr CreateFactory(double duration)
{
    GraphFactory::Initialize(g_IMGObjectTypeList);
    GraphFactoryPtr factory = GraphFactory::CreateGraphFactory();
    factory->SetDuration(duration, tmNoChange);
    return factory;
}

} // namespace

Scene::Scene(double duration)
    : _factory(CreateFactory(duration))
    , _root(_factory->CreateObject("Scene"))
{
    _root.Set({{"SceneDuration", duration},
               {"SceneFPS", 30.0},
               {"SceneVersion", 1},
               {"SceneTimeMode", "tmStretch"},
               {"SceneInterlaced", false}});
    _factory->SetResolution(1280, 720, 1.0);
}

Scene::~Scene()
{
    _factory->DestroyAllObjects();
}

double Scene::GetDuration() const
{
    return _factory->GetDuration();
}

Element Scene::DropZone(std::string_view type, const Element* parent)
{
    const long number = _factory->GetObjectCount("ImageExplicit") + 1;
    const Element image = _root.Add("ImageExplicit", {{"DropZone", number}, {"Modifiable", "mtDrop"}});
    const Element geometry = (parent ? *parent : _root).Add(type);
    geometry.GetMaterial().Set({{"MainImage", image.GetID()}});
    return geometry;
}

Element Scene::Footage()
{
    return DropZone().Set({{"Visible", false}});
}

Element Scene::Panel(Colour colour, double opacity, const Element* parent)
{
    return (parent ? *parent : _root).Add("Plane", {{"ObjectColorAlpha", opacity}}).Paint("ObjectColor", colour);
}

Element Scene::Text(const Type& type, const Settings& layout)
{
    const Element font = _root.Add("Font", {{"FontFamily", type.family}, {"PointsHeight", type.points}});
    const Element look = _root.Add("Look");
    if (type.shadow > 0) {
        look.Add("Detail", {{"DetailType", "dtShadow"}, {"OffsetY", -0.004}, {"Blur", 0.1}, {"Opacity", type.shadow}})
            .Paint("FillColor", kBlack);
    }
    look.Add("Detail").Paint("FillColor", type.colour);

    const Element text = _root.Add("TextLayer", {{"CurrentFontID", font.GetID()}, {"CurrentLookID", look.GetID()}});
    text.Set(layout).GetObject().FindInterface<ITextLayer>()->InsertString(kPlaceholderText, -1, -1, 0, 0);
    return text;
}

std::string Scene::ToDocument() const
{
    return _factory->WriteToArchiveXMLString(_root.GetObject().GetThisPtr()).AsString();
}

} // namespace Content
