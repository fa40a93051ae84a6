#include "platform/text/FontLibrary.h"

#include "base/FontAliases.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <span>

namespace Platform {
namespace {

constexpr double kDefaultSize = 12;
/// Sizes come from documents. This one is taller than any frame, and far from overflowing Pango's units.
constexpr double kLargestSize = 4096;

using PatternHandle = Handle<FcPattern, FcPatternDestroy>;

std::string_view StyleOf(const FcPattern* pattern)
{
    FcChar8* style = nullptr;
    FcPatternGetString(pattern, FC_STYLE, 0, &style);
    return style ? reinterpret_cast<const char*>(style) : "";
}

/// An installed face that has all these properties.
FontDescriptionHandle FindFace(std::initializer_list<std::pair<const char*, std::string>> properties)
{
    const PatternHandle pattern(FcPatternCreate());
    for (const auto& [property, value] : properties)
        FcPatternAddString(pattern.get(), property, reinterpret_cast<const FcChar8*>(value.c_str()));
    const Handle<FcObjectSet, FcObjectSetDestroy> wanted(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));

    const Handle<FcFontSet, FcFontSetDestroy> found(FcFontList(nullptr, pattern.get(), wanted.get()));
    if (!found || found->nfont == 0)
        return nullptr;

    // A face may also answer to older names: "Light Italic" to "Italic". Its own name comes first.
    const auto hasOwnStyle = [&](const FcPattern* face) { return StyleOf(face) == StyleOf(pattern.get()); };
    const std::span faces(found->fonts, size_t(found->nfont));
    const auto best = std::ranges::find_if(faces, hasOwnStyle);
    return FontDescriptionHandle(pango_fc_font_description_from_pattern(best != faces.end() ? *best : faces[0], false));
}

/// The interface lists a face as its family with its style after it: "Roboto Bold Italic".
FontDescriptionHandle FindFamilyAndStyle(const std::string& name)
{
    for (size_t space = name.rfind(' '); space != name.npos && space > 0; space = name.rfind(' ', space - 1)) {
        if (auto face = FindFace({{FC_FAMILY, name.substr(0, space)}, {FC_STYLE, name.substr(space + 1)}}))
            return face;
    }
    return nullptr;
}

void AddStyle(PangoFontDescription* description, bool bold, bool italic)
{
    if (bold)
        pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    if (italic)
        pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
}

/// Pango knows families only: given "Arial-BoldMT" it would silently take the default regular face.
FontDescriptionHandle Resolve(const std::string& taggedName)
{
    const std::string name = Base::WithoutFoundry(taggedName);
    if (FontDescriptionHandle installed = FindFace({{FC_POSTSCRIPT_NAME, name}}))
        return installed;
    if (FontDescriptionHandle styled = FindFamilyAndStyle(name))
        return styled;

    const Base::FontAlias face = Base::FindFontAlias(name).value_or(Base::FontAlias{.family = name});
    FontDescriptionHandle description(pango_font_description_new());
    pango_font_description_set_family(description.get(), std::string(face.family).c_str());
    AddStyle(description.get(), face.bold, face.italic);
    return description;
}

} // namespace

FontLibrary& FontLibrary::Shared()
{
    // Never destroyed: faces may be held by other statics, and Pango's own threads run until the process ends.
    static FontLibrary& library = *new FontLibrary;
    return library;
}

FontLibrary::FontLibrary()
    : _fontMap(pango_cairo_font_map_new())
    , _context(pango_font_map_create_context(_fontMap.get()))
{
    const Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(_context.get(), options.get());
    pango_context_set_round_glyph_positions(_context.get(), false);
}

FontDescriptionHandle FontLibrary::Describe(const FontRequest& request)
{
    FontDescriptionHandle& resolved = _resolvedNames[request.name];
    if (!resolved) {
        const bool isUsable = !request.name.empty() && g_utf8_validate(request.name.c_str(), -1, nullptr);
        resolved = Resolve(isUsable ? request.name : "sans-serif");
    }

    FontDescriptionHandle description(pango_font_description_copy(resolved.get()));
    AddStyle(description.get(), request.bold, request.italic);
    const double size = request.size > 0 ? std::clamp(request.size, 1.0, kLargestSize) : kDefaultSize;
    pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
    return description;
}

} // namespace Platform
