#pragma once

#include "scenes/Element.h"

namespace Content {

/// How a text is set.
struct Type {
    const char* family;
    long points; ///< Pixels of a frame of 480 lines.
    Colour colour = kWhite;
    double shadow = 0; ///< The opacity of a soft shadow, for text that lies straight on a picture.
};

/// A scene of 1280 x 720 that is being described. What is added later is drawn on top.
class Scene {
public:
    explicit Scene(double duration);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    double GetDuration() const;
    const Element& Root() const { return _root; }

    /// Geometry that shows the next drop zone. `parent` is the scene unless one is given.
    Element DropZone(std::string_view type = "Plane", const Element* parent = nullptr);
    /// A title's picture, which stays hidden until the title is laid over a clip.
    Element Footage();
    /// A rectangle of one colour; it fills the frame until it is sized.
    Element Panel(Colour colour, double opacity = 1, const Element* parent = nullptr);
    /// The text that the user replaces, centred on its position.
    Element Text(const Type& type, const Settings& layout = {});

    std::string ToDocument() const;

private:
    IMGEngine::GraphFactoryPtr _factory;
    Element _root;
};

} // namespace Content
