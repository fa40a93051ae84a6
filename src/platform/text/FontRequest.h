#pragma once

#include <string>

namespace Platform {

/// The font that a piece of text asks for. Letters that it lacks are set in a fallback face.
struct FontRequest {
    std::string name;  ///< A PostScript name, an alias or a family. An unknown one gives the default face.
    double size = 0;   ///< Pixels to the em; 0 gives a default size.
    bool bold = false; ///< The two flags add to the style that the name stands for.
    bool italic = false;
};

} // namespace Platform
