#include "scenes/Element.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ITimeCurve.h"
#include "img/engine/ValueUtilities.h"

#include <stdexcept>

using namespace IMGEngine;

namespace Content {

namespace {

/// An ease is shared out between the handles of the two keys that it joins.
void AddKeys(ITimeCurve& curves, const std::string& name, const Curve& curve)
{
    const bool isLinear = curve.size() == 2 && curve.back().ease == kSteady;
    for (size_t i = 0; i < curve.size(); ++i) {
        const Key& key = curve[i];
        const Key& before = curve[i > 0 ? i - 1 : i];
        const Key& after = curve[std::min(i + 1, curve.size() - 1)];
        curves.SetKey(name, ITimeCurve::kNewKey, isLinear ? cktLinear : cktBezier, key.time, key.value, 1 - key.ease.x2,
                      (key.ease.y2 - 1) * (key.value - before.value), after.ease.x1,
                      after.ease.y1 * (after.value - key.value), false);
    }
}

} // namespace

Element::Element(ObjectPtr object)
    : _object(std::move(object))
{
}

Element Element::GetMaterial() const
{
    return Element(_object->GetFirstChild(ctObjectToMaterial));
}

Element Element::Add(std::string_view type, const Settings& settings) const
{
    GraphFactory& factory = *_object->GetGraphFactory();
    const ObjectPtr child = factory.CreateObject(type);
    const auto connection = child ? _object->GetChildConnectionType(child) : ctMAX;
    if (connection == ctMAX)
        throw std::runtime_error("A scene has no place for this " + std::string(type));

    factory.CreateConnection(connection, _object, child);
    return Element(child).Set(settings);
}

Element Element::Set(const Settings& settings) const
{
    for (const auto& [name, value] : settings) {
        if (_object->Parms().GetIndex(name) < 0)
            throw std::runtime_error("A scene sets the unknown parameter " + name);
        _object->Parms()[name].SetValue(value);
    }
    return *this;
}

Element Element::Paint(const std::string& name, Colour colour) const
{
    const auto channel = [colour](int shift) { return (colour >> shift & 0xFF) / 255.0; };
    return Set({{name + "Red", channel(16)}, {name + "Green", channel(8)}, {name + "Blue", channel(0)}});
}

Element Element::At(double x, double y) const
{
    return Set({{"PositionX", x}, {"PositionY", y}});
}

Element Element::Sized(double width, double height) const
{
    return Set({{"ScaleX", width}, {"ScaleY", height}});
}

Element Element::Cropped(double width, double height) const
{
    const double cover = std::max(width, height);
    GetMaterial().Set({{"FillWidth", cover / width}, {"FillHeight", cover / height}});
    return Sized(width, height);
}

Element Element::Turned(double degrees) const
{
    return Set({{"RotationZ", degrees}});
}

Element Element::During(Span span) const
{
    _object->SetObjectTime({span.start, span.end});
    return *this;
}

Element Element::Animate(const std::string& names, const Curve& curve) const
{
    AddKeyframer(names, curve);
    return *this;
}

Element Element::Grow(const std::string& names, const Curve& curve) const
{
    constexpr double kMoment = 0.01;
    const double end = curve.back().value == 0 ? curve.back().time - kMoment : _object->GetObjectTime().GetEnd();
    return Animate(names, curve).During({curve.front().time + kMoment, end});
}

Element Element::Stagger(const std::string& division, double lag, const std::string& names, const Curve& curve,
                         const char* order) const
{
    const Element keyframer = AddKeyframer(names, curve);
    keyframer.Set({{"AffectsDivision", division}, {"MultiTiming", lag}, {"Order", order}});
    keyframer.During({curve.front().time, curve.back().time});
    return *this;
}

Element Element::AddKeyframer(const std::string& names, const Curve& curve) const
{
    const Element keyframer = Add("Keyframer", {{"ModifyParameters", names}});
    for (const std::string& name : ValueUtilities::SplitList(names))
        AddKeys(*keyframer.GetObject().FindInterface<ITimeCurve>(), name, curve);
    return keyframer;
}

} // namespace Content
