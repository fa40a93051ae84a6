#include "platform/text/FontFace.h"

#include "platform/text/CoverageMap.h"
#include "platform/text/Handles.h"

namespace Platform {
namespace {

std::string NameOf(PangoFont* font)
{
    const FontDescriptionHandle description(pango_font_describe(font));
    pango_font_description_unset_fields(description.get(), PANGO_FONT_MASK_SIZE);
    return Handle<char, g_free>(pango_font_description_to_string(description.get())).get();
}

double DescentOf(PangoFont* font)
{
    cairo_font_extents_t extents{};
    if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)))
        cairo_scaled_font_extents(scaled, &extents);
    return extents.descent;
}

bool HasPath(cairo_t* context)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_path_extents(context, &left, &top, &right, &bottom);
    return right > left;
}

} // namespace

FontFace::FontFace(PangoFont* font)
    : _font(g_object_ref(font), g_object_unref)
    , _name(NameOf(font))
    , _descent(DescentOf(font))
{
}

Base::Rect FontFace::InkBounds(uint32_t glyph) const
{
    if (glyph == kNoGlyph)
        return {};
    PangoRectangle ink{};
    pango_font_get_glyph_extents(_font.get(), glyph, &ink, nullptr);
    return {pango_units_to_double(ink.x), pango_units_to_double(ink.y), pango_units_to_double(ink.width),
            pango_units_to_double(ink.height)};
}

void FontFace::Draw(uint32_t glyph, Base::Point origin, CoverageMap& target, double stretch) const
{
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(_font.get()));
    if (glyph == kNoGlyph || !scaled)
        return;

    const Handle<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        target.Row(0), CAIRO_FORMAT_A8, target.Width(), target.Height(), target.RowBytes()));
    const Handle<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    cairo_translate(context.get(), origin.x, origin.y);
    cairo_scale(context.get(), stretch, 1);
    cairo_set_scaled_font(context.get(), scaled);

    // Showing a glyph snaps it to whole pixels, which would move it within its box. Only bitmap faces have to.
    const cairo_glyph_t placed{glyph, 0, 0};
    cairo_glyph_path(context.get(), &placed, 1);
    if (HasPath(context.get()))
        cairo_fill(context.get());
    else
        cairo_show_glyphs(context.get(), &placed, 1);
    cairo_surface_flush(surface.get());
}

} // namespace Platform
