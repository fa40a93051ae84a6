#include "img/titler/TextLayer.h"

#include "img/engine/GraphFactory.h"
#include "img/text/TextLayerImpl2.h"
#include "img/titler/Detail.h"
#include "img/titler/Font.h"
#include "img/titler/Look.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

using Layout = TextLayerImpl2;

constexpr SegmentObject::Box kUnplaced{0, 0, 1, 1};
constexpr SegmentObject::ImageRect kNoFill{0, 0, 0, 0};

/// The offsets of details are meant for a font of this size, and scale with it.
constexpr double kReferencePoints = 72;

double FontScale(const GraphFactory& factory, long fontID)
{
    const ObjectPtr font = factory.GetObjectByID(fontID);
    if (!font || !font->IsKindOf(Font::ClassName))
        return 1;
    return font->Parms()[Font::PointsHeight].GetCalcValue().AsDouble() / kReferencePoints;
}

void Place(Segment& segment, const SegmentObject::Box& box)
{
    segment.Parms()[Segment::SegmentX].SetValue(box.x);
    segment.Parms()[Segment::SegmentY].SetValue(box.y);
    segment.Parms()[Segment::SegmentWidth].SetValue(box.width);
    segment.Parms()[Segment::SegmentHeight].SetValue(box.height);
}

} // namespace

void TextLayer::BuildSegments(bool placeGlyphs)
{
    ClearAllSegments(true);
    _lineSegments.clear();
    _wordSegments.clear();
    _letterSegments.clear();
    _segmentShapes.Forget();
    RefreshLayout();
    // Image fills stay with their letters, wherever a roll stands at this moment.
    _tsLayer->CalculateNewOffset(0);

    const Box whole{0, 0, Calc(TextWidth).AsDouble(), Calc(TextHeight).AsDouble()};
    const SegmentPtr root = CreateSegment(divLayer, true, whole, 0, kNoFill);
    AddRootSegment(root);
    for (long i = 0; i < _tsLayer->GetLineInfoCount(); ++i)
        _lineSegments.push_back(AddGroupingSegment(divLines, *root));
    for (long i = 0; i < _tsLayer->GetWordInfoCount(); ++i)
        _wordSegments.push_back(AddGroupingSegment(divWords, *_lineSegments[_tsLayer->GetWordInfo(i).firstLine]));

    for (long i = 0; i < _tsLayer->GetLetterInfoCount(); ++i) {
        const TextLetterInfo2& letter = _tsLayer->GetLetterInfo(i);
        _letterSegments.push_back(AddGroupingSegment(divLetters, *_wordSegments[letter.wordIndex]));
        for (const ObjectPtr& detail : GetDrawnDetails(letter))
            _letterSegments.back()->AddChild(CreateDetailSegment(letter, detail, placeGlyphs));
    }

    if (!_letterSegments.empty())
        Parms()[TmHeight].SetValue(_tsLayer->GetLetterInfo(0).pixelHeight);
    ClearUnusedSegments();
    SetHaveCalcValuesChanged(true);
}

SegmentPtr TextLayer::AddGroupingSegment(Division division, Segment& parent)
{
    const SegmentPtr segment = CreateSegment(division, true, kUnplaced, 0, kNoFill);
    parent.AddChild(segment);
    return segment;
}

/// One entry for each copy of the letter that is drawn: none for a space, and a null one for want of a look.
LayerMaterials::Details TextLayer::GetDrawnDetails(const TextLetterInfo2& letter) const
{
    if (letter.isSpace)
        return {};
    LayerMaterials::Details details = Look::FindDetails(*GetGraphFactory(), letter.lookID);
    if (details.empty())
        details.emplace_back();
    return details;
}

SegmentPtr TextLayer::CreateDetailSegment(const TextLetterInfo2& letter, const ObjectPtr& detail, bool placeGlyph)
{
    const bool isPlaced = placeGlyph && PlaceGlyph(letter);
    const bool isNull = !letter.valid || (placeGlyph && !isPlaced);
    const Area glyph = isPlaced ? GetShapePosition(letter.shapeID, kGlyphChannel) : Area();

    const ObjectPtr detailMaterial = detail ? _materials.Find(*detail) : nullptr;
    const Area fill = detailMaterial ? GetFillArea(letter, *detail, glyph) : glyph;
    const long materialID = (detailMaterial ? detailMaterial : _materials.GetDefault())->GetObjectID();

    const SegmentPtr segment =
        CreateSegment(divDetails, isNull, kUnplaced, materialID, fill.FromBottom(), glyph.FromBottom());
    SegmentShapes::SetShapeID(*segment, letter.shapeID);
    return segment;
}

/// The part of the material's main image that fills the letter. For a colour, that image is the atlas.
TextLayer::Area TextLayer::GetFillArea(const TextLetterInfo2& letter, const Object& detail, const Area& glyph) const
{
    if (!Detail::HasImageFill(detail))
        return glyph;

    constexpr Area whole{0, 0, 1, 1};
    const auto letterWithin = [&](const Area& frame) -> Area {
        if (frame.width == 0 || frame.height == 0)
            return whole;
        return {(letter.left - frame.left) / frame.width, (letter.top - frame.top) / frame.height,
                letter.width / frame.width, letter.height / frame.height};
    };

    const Value& mapping = detail.Parms()[Detail::FillMapping].GetCalcValue();
    if (mapping == Detail::fmLayer)
        return letterWithin(whole);
    if (mapping == Detail::fmLine) {
        const TextLineInfo2& line = _tsLayer->GetLineInfo(letter.lineIndex);
        return letterWithin({line.left, line.top, line.width, line.height});
    }
    if (mapping == Detail::fmWord) {
        const TextWordInfo2& word = _tsLayer->GetWordInfo(letter.wordIndex);
        const Area area = letterWithin({word.left, 0, word.width, 1});
        return {area.left, 0, area.width, 1};
    }
    return mapping == Detail::fmLetter || mapping == Detail::fmDetail ? whole : glyph;
}

bool TextLayer::UpdateSegments()
{
    if (std::ssize(_lineSegments) != _tsLayer->GetLineInfoCount()
        || std::ssize(_wordSegments) != _tsLayer->GetWordInfoCount()
        || std::ssize(_letterSegments) != _tsLayer->GetLetterInfoCount())
        return false;
    _tsLayer->CalculateNewOffset(Calc(ViewOffset).AsDouble());

    // Justification moves the top left corner of the whole block.
    const double width = _tsLayer->GetCalculatedWidth();
    const double height = _tsLayer->GetCalculatedHeight();
    const Value& horizontal = Calc(JustifyHorizontal);
    const Value& vertical = Calc(JustifyVertical);
    const double left = horizontal == Layout::tjhCenter ? -width / 2 : horizontal == Layout::tjhRight ? -width : 0;
    const double top = vertical == Layout::tjvCenter ? height / 2 : vertical == Layout::tjvBottom ? height : 0;
    const auto boxOf = [&](const auto& info) {
        return Box{left + info.left + info.width / 2, top - info.top - info.height / 2, info.width, info.height};
    };

    for (long i = 0; i < std::ssize(_lineSegments); ++i)
        Place(*_lineSegments[i], boxOf(_tsLayer->GetLineInfo(i)));
    for (long i = 0; i < std::ssize(_wordSegments); ++i)
        Place(*_wordSegments[i], boxOf(_tsLayer->GetWordInfo(i)));
    for (long i = 0; i < std::ssize(_letterSegments); ++i) {
        const TextLetterInfo2& letter = _tsLayer->GetLetterInfo(i);
        const Box box = boxOf(letter);
        Place(*_letterSegments[i], box);
        if (!UpdateDetailSegments(letter, box, *_letterSegments[i]))
            return false;
    }
    return true;
}

bool TextLayer::UpdateDetailSegments(const TextLetterInfo2& letter, const Box& box, const Segment& letterSegment)
{
    const LayerMaterials::Details details = GetDrawnDetails(letter);
    if (std::ssize(details) != letterSegment.GetChildCount())
        return false;

    const double scale = FontScale(*GetGraphFactory(), letter.fontID);
    for (size_t i = 0; i < details.size(); ++i) {
        Segment& segment = *letterSegment.GetChildren()[i];
        Box copy{box.x, box.y, letter.boxWidth, letter.boxHeight};
        if (const ObjectPtr& detail = details[i]) {
            copy.x += detail->Parms()[Detail::OffsetX].GetCalcValue().AsDouble() * scale;
            copy.y += detail->Parms()[Detail::OffsetY].GetCalcValue().AsDouble() * scale;
            Detail::ColorSegment(*detail, segment.Parms());
        }
        Place(segment, copy);
    }
    return true;
}

bool TextLayer::GetCustomVertexCount(long segID, long& vertexCount, long& indexCount)
{
    const ShapeData shape = _tsLayer->RenderUniqueShapeID(_segmentShapes.GetShapeID(*this, segID), 1, 0);
    vertexCount = shape.vertexCount;
    indexCount = shape.indexCount;
    return true;
}

bool TextLayer::GetCustomVertexData(long segID, CustomVertexDataType kind, void* destination)
{
    const ShapeData shape = _tsLayer->RenderUniqueShapeID(_segmentShapes.GetShapeID(*this, segID), 1, 0);
    SegmentShapes::CopyVertexData(shape, kind, destination);
    return true;
}

} // namespace IMGObjectsStandard
