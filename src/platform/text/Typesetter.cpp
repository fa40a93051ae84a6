#include "platform/text/Typesetter.h"

#include "base/Text.h"
#include "platform/text/Characters.h"
#include "platform/text/FontLibrary.h"

#include <algorithm>
#include <map>

namespace Platform {
namespace {

constexpr double kWidestFrame = 1 << 20;

using FacePtr = std::shared_ptr<const FontFace>;

/// One text in Pango's hands, with the way back from its byte offsets to letters.
class Typesetter {
public:
    Typesetter(std::span<const TextSpan> spans, std::optional<double> width);

    std::vector<TypesetLine> Lines(std::optional<double> height);

private:
    struct Letter {
        int offset;
        FacePtr requestedFace;
    };

    void Append(const TextSpan& span, PangoAttrList* attributes);
    void PlaceRun(const PangoGlyphItem& run, Base::Point& pen, TypesetLine& line);
    void PlaceLineBreak(int start, int end, Base::Point pen, TypesetLine& line) const;
    long LetterAt(int offset) const;
    FacePtr FaceOf(PangoFont* font);

    FontLibrary& _library = FontLibrary::Shared();
    Handle<PangoLayout> _layout{pango_layout_new(_library.Context())};
    std::string _text;
    std::vector<Letter> _letters;
    std::map<PangoFont*, FacePtr> _faces;
};

Typesetter::Typesetter(std::span<const TextSpan> spans, std::optional<double> width)
{
    const Handle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(false));
    pango_attr_list_insert(attributes.get(), pango_attr_font_features_new("liga=0,clig=0"));
    for (const TextSpan& span : spans)
        Append(span, attributes.get());

    pango_layout_set_text(_layout.get(), _text.data(), static_cast<int>(_text.size()));
    pango_layout_set_attributes(_layout.get(), attributes.get());
    pango_layout_set_wrap(_layout.get(), PANGO_WRAP_WORD_CHAR);
    if (width)
        pango_layout_set_width(_layout.get(), pango_units_from_double(std::clamp(*width, 0.0, kWidestFrame)));
}

void Typesetter::Append(const TextSpan& span, PangoAttrList* attributes)
{
    const FontDescriptionHandle description = _library.Describe(span.font);
    const Handle<PangoFont> font(pango_context_load_font(_library.Context(), description.get()));
    if (!font)
        return; // No font is installed at all.

    PangoAttribute* attribute = pango_attr_font_desc_new(description.get());
    attribute->start_index = _text.size();
    const FacePtr face = FaceOf(font.get());
    for (const wchar_t code : span.text) {
        _letters.push_back({static_cast<int>(_text.size()), face});
        _text += PI_utf16toutf8(std::wstring(1, ToScalarValue(code)));
    }
    attribute->end_index = _text.size();
    pango_attr_list_insert(attributes, attribute);
}

std::vector<TypesetLine> Typesetter::Lines(std::optional<double> height)
{
    std::vector<TypesetLine> lines;
    if (_letters.empty())
        return lines;

    double top = 0;
    for (const GSList* node = pango_layout_get_lines_readonly(_layout.get()); node; node = node->next) {
        auto* source = static_cast<PangoLayoutLine*>(node->data);
        PangoRectangle box{};
        pango_layout_line_get_extents(source, nullptr, &box);
        TypesetLine line{pango_units_to_double(-box.y), pango_units_to_double(box.y + box.height)};

        // Every line starts at 0: Pango's own offsets would set right-to-left paragraphs flush right.
        Base::Point pen{0, top + line.ascent};
        top = pen.y + line.descent;
        if (height && top > *height)
            break;

        for (const GSList* run = source->runs; run; run = run->next)
            PlaceRun(*static_cast<const PangoGlyphItem*>(run->data), pen, line);
        const auto* next = node->next ? static_cast<const PangoLayoutLine*>(node->next->data) : nullptr;
        if (next)
            PlaceLineBreak(source->start_index + source->length, next->start_index, pen, line);
        lines.push_back(std::move(line));
    }
    return lines;
}

void Typesetter::PlaceRun(const PangoGlyphItem& run, Base::Point& pen, TypesetLine& line)
{
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = run.glyphs->glyphs[i];
        const long letter = LetterAt(run.item->offset + run.glyphs->log_clusters[i]);
        const FacePtr& requested = _letters[letter].requestedFace;
        const FacePtr face = run.item->analysis.font ? FaceOf(run.item->analysis.font) : requested;
        const bool isBlank = info.glyph == PANGO_GLYPH_EMPTY || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG);

        line.glyphs.push_back({
            .face = face,
            .isFallback = face->Name() != requested->Name(),
            .index = isBlank ? FontFace::kNoGlyph : info.glyph,
            .letterIndex = letter,
            .runIndex = i,
            .origin = {pen.x + pango_units_to_double(info.geometry.x_offset),
                       pen.y + pango_units_to_double(info.geometry.y_offset)},
            .advance = pango_units_to_double(info.geometry.width),
        });
        pen.x += line.glyphs.back().advance;
    }
}

/// The characters that end a paragraph lie between Pango's lines and get no glyph from it.
void Typesetter::PlaceLineBreak(int start, int end, Base::Point pen, TypesetLine& line) const
{
    for (long letter = LetterAt(start); start < end && letter <= LetterAt(end - 1); ++letter) {
        const int runIndex = line.glyphs.empty() ? 0 : line.glyphs.back().runIndex + 1;
        line.glyphs.push_back(
            {.face = _letters[letter].requestedFace, .letterIndex = letter, .runIndex = runIndex, .origin = pen});
    }
}

long Typesetter::LetterAt(int offset) const
{
    return std::ranges::upper_bound(_letters, offset, {}, &Letter::offset) - _letters.begin() - 1;
}

FacePtr Typesetter::FaceOf(PangoFont* font)
{
    FacePtr& face = _faces[font];
    if (!face)
        face = std::make_shared<FontFace>(font);
    return face;
}

} // namespace

std::vector<TypesetLine> Typeset(std::span<const TextSpan> spans, const TextFrame& frame)
{
    return Typesetter(spans, frame.width).Lines(frame.height);
}

} // namespace Platform
