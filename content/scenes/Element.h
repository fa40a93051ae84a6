#pragma once

#include "img/engine/Object.h"
#include "scenes/Motion.h"
#include "scenes/Palette.h"

namespace Content {

using Settings = std::vector<std::pair<std::string, IMGEngine::Value>>;

/// One object of a scene that is being described. The calls chain; a name that the engine does not know throws.
/// Positions are in frames from the middle, with Y upwards; sizes are in frames.
class Element {
public:
    explicit Element(IMGEngine::ObjectPtr object);

    long GetID() const { return _object->GetObjectID(); }
    IMGEngine::Object& GetObject() const { return *_object; }
    Element GetMaterial() const;

    /// A new object below this one.
    Element Add(std::string_view type, const Settings& settings = {}) const;

    Element Set(const Settings& settings) const;
    /// Sets the three parameters whose names begin with `name`.
    Element Paint(const std::string& name, Colour colour) const;
    Element At(double x, double y) const;
    Element Sized(double width, double height) const;
    /// As `Sized`, but a picture keeps its shape and loses what does not fit.
    Element Cropped(double width, double height) const;
    Element Turned(double degrees) const;
    /// Outside its span an object is not drawn, and takes no drops.
    Element During(Span span) const;

    /// Drives the parameters in `names`, which semicolons part, along one curve.
    Element Animate(const std::string& names, const Curve& curve) const;
    /// For a scale that starts at 0. The engine keeps a sliver of it, so the object lives only while it has a size.
    Element Grow(const std::string& names, const Curve& curve) const;
    Element Zoom(const Curve& curve) const { return Animate("ScaleX;ScaleY", curve); }
    Element Fade(const Curve& curve) const { return Animate("ObjectColorAlpha", curve); }
    /// Takes the "Letters", "Words", "Lines" or "Cells" along the curve one after another, all within the curve's time.
    /// With a `lag` of 1 each waits until the one before has finished, with 0 they move as one.
    /// Before the curve's first key they stand still. A text is moved in this way only: its own place is the user's.
    Element Stagger(const std::string& division, double lag, const std::string& names, const Curve& curve,
                    const char* order = "ordFirstToLast") const;

private:
    Element AddKeyframer(const std::string& names, const Curve& curve) const;

    IMGEngine::ObjectPtr _object;
};

} // namespace Content
