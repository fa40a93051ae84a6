#pragma once

#include "img/engine/GraphFactory.h"
#include "scenes/Element.h"

namespace Content {

/// Width over height: a square is this much less wide than high, as both are measured in frames.
constexpr double kAspect = 16.0 / 9;

/// How a text is set.
struct Type {
    const char* face; ///< Family and style, as the font chooser lists them.
    long points;      ///< Pixels of a frame of 480 lines.
    Colour colour = kWhite;
    double shadow = 0;     ///< The opacity of a soft shadow, for text that lies straight on a picture.
    double measure = 0.84; ///< The width at which a long text wraps.
};

/// A scene of 1280 x 720 that is being described. What is added later is drawn on top.
class Scene {
public:
    Scene(double duration, int zoneCount);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Span Whole() const { return {0, _factory->GetDuration()}; }

    /// An invisible handle that moves what is put below it.
    Element Group();
    /// Geometry that shows a drop zone, counted from 1. Its parent is the scene unless one is given.
    Element Picture(int zone, std::string_view type = "Plane", const Element* parent = nullptr);
    /// A title's picture, which stays hidden until the title is laid over a clip.
    void Footage();
    /// A rectangle of one colour; it fills the frame until it is sized.
    Element Panel(Colour colour, const Element* parent = nullptr);
    /// A circle of one colour in the middle, which reaches the corners when its "Progress" is 1.
    Element Disc(Colour colour);
    /// A plane that is black at its lower edge and clear at its upper.
    Element Shade();
    /// The text that the user replaces, centred on its position. Its parent is the scene unless one is given.
    Element Text(const Type& type, const Settings& layout = {}, const Element* parent = nullptr);

    std::string ToDocument() const;

private:
    IMGEngine::GraphFactoryPtr _factory;
    Element _root;
    std::vector<long> _zoneIDs;
};

} // namespace Content
