#include "scenes/Scene.h"

#include "img/adapter/ObjectTypeList.h"
#include "img/engine/ITextLayer.h"

#include <cmath>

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

/// The engine sets lines flush left. Squeezing the whole text brings the middle of every line onto its axis, and
/// widening each line about its own middle then restores the letters.
void CentreLines(const Element& text)
{
    constexpr double kSqueeze = 500;
    const Span whole{0, text.GetObject().GetObjectTime().GetEnd()};
    text.Stagger("Layer", 0, "ScaleX", Arrive(whole, 1 / kSqueeze, 1 / kSqueeze, kSteady));
    text.Stagger("Lines", 0, "ScaleX", Arrive(whole, kSqueeze, kSqueeze, kSteady));
}

} // namespace

Scene::Scene(double duration, int zoneCount)
    : _factory(CreateFactory(duration))
    , _root(_factory->CreateObject("Scene"))
{
    _root.Set({{"SceneDuration", duration},
               {"SceneFPS", 30.0},
               {"SceneVersion", 1},
               {"SceneTimeMode", "tmStretch"},
               {"SceneInterlaced", false}});
    _factory->SetResolution(1280, 720, 1.0);

    // The editor numbers its inputs in the order of their ids, whatever the order in which they are drawn.
    for (int zone = 1; zone <= zoneCount; ++zone)
        _zoneIDs.push_back(_root.Add("ImageExplicit", {{"DropZone", zone}, {"Modifiable", "mtDrop"}}).GetID());
}

Scene::~Scene()
{
    _factory->DestroyAllObjects();
}

Element Scene::Group()
{
    return _root.Add("NullObject");
}

Element Scene::Picture(int zone, std::string_view type, const Element* parent)
{
    const Element geometry = (parent ? *parent : _root).Add(type);
    geometry.GetMaterial().Set({{"MainImage", _zoneIDs.at(size_t(zone - 1))}});
    return geometry;
}

void Scene::Footage()
{
    Picture(1).Set({{"Visible", false}});
}

Element Scene::Panel(Colour colour, const Element* parent)
{
    return (parent ? *parent : _root).Add("Plane").Paint("ObjectColor", colour);
}

Element Scene::Disc(Colour colour)
{
    return _root.Add("Wipe", {{"Shape", "shRound"}, {"Softness", 0.002}}).Paint("ObjectColor", colour);
}

Element Scene::Shade()
{
    // Pairs of place and opacity. A gradient is as long as the frame is wide, so only its middle part is seen.
    constexpr char kOpacities[] = "0;1;0.22;1;0.38;0.85;0.5;0.56;0.62;0.22;0.7;0.06;0.77;0;1;0";
    const Element gradient = _root.Add(
        "ImageGradient", {{"Angle", 270.0}, {"ColorComponents", "0;0;0;0;1;0;0;0"}, {"AlphaComponents", kOpacities}});
    const Element plane = _root.Add("Plane");
    plane.GetMaterial().Set({{"MainImage", gradient.GetID()}});
    return plane;
}

Element Scene::Text(const Type& type, const Settings& layout, const Element* parent)
{
    // The engine wraps at the width of the frame, so the text is set too large and then scaled down.
    const long points = std::lround(double(type.points) / type.measure);
    const Element font = _root.Add("Font", {{"FontFamily", type.face}, {"PointsHeight", points}});
    const Element look = _root.Add("Look");
    if (type.shadow > 0) {
        look.Add("Detail", {{"DetailType", "dtShadow"}, {"OffsetY", -0.004}, {"Blur", 0.1}, {"Opacity", type.shadow}})
            .Paint("FillColor", kBlack);
    }
    look.Add("Detail").Paint("FillColor", type.colour);

    const Element text =
        (parent ? *parent : _root).Add("TextLayer", {{"CurrentFontID", font.GetID()}, {"CurrentLookID", look.GetID()}});
    text.Set(layout).GetObject().FindInterface<ITextLayer>()->InsertString(kPlaceholderText, -1, -1, 0, 0);
    CentreLines(text);
    return text.Sized(type.measure, type.measure);
}

std::string Scene::ToDocument() const
{
    return _factory->WriteToArchiveXMLString(_root.GetObject().GetThisPtr()).AsString();
}

} // namespace Content
