#pragma once

#include "platform/text/FontRequest.h"
#include "platform/text/Handles.h"

#include <map>

namespace Platform {

/// The installed fonts, and the one context in which all text is shaped: unhinted, so that it scales evenly.
///
/// It owns its font map, since Pango's default one belongs to a thread and titles move between threads.
/// One thread at a time.
class FontLibrary {
public:
    static FontLibrary& Shared();

    PangoContext* Context() const { return _context.get(); }
    FontDescriptionHandle Describe(const FontRequest& request);

private:
    FontLibrary();

    Handle<PangoFontMap> _fontMap;
    Handle<PangoContext> _context;
    std::map<std::string, FontDescriptionHandle> _resolvedNames;
};

} // namespace Platform
