#pragma once

#include "img/engine/ITextLayer.h"
#include "img/engine/SegmentObject.h"
#include "img/titler/LayerMaterials.h"
#include "img/titler/SegmentShapes.h"

namespace IMGEngine {
class TextLayerImpl2;
struct TextLetterInfo2;
} // namespace IMGEngine

namespace IMGObjectsStandard {

class ImageGlyphCache2;

/// The text of a title, described for drawing as a tree of segments: layer, lines, words, letters and, below each
/// letter, one for each detail of its look. Only the last are drawn, from a glyph atlas that the layer owns.
///
/// An edit marks the text as changed, and the next Prepare builds glyphs and segments anew. A font or a look that
/// comes into use asks for a Rebuild, which also replaces the atlas and the materials.
class TextLayer : public IMGEngine::SegmentObject, public IMGEngine::ITextLayer {
public:
    static constexpr char ClassName[] = "TextLayer";
    using MyType = IMGEngine::TypeOf<TextLayer, SegmentObject>;
    static void InitializeType(MyType& type);

    /// Lengths are fractions of the frame. New letters take the current font and look, which follow the cursor.
    /// A TextString that is not empty overrules the letters whenever the text is laid out.
    static inline IMGEngine::ParameterIndex SizeMode, TextWidth, TextHeight, TextString, JustifyHorizontal,
        JustifyVertical, Flow, CharacterAlignment, WordWrap, PercentLeading, CurrentFontID, CurrentLookID,
        CurrentCursor, CurrentSelectStart, CurrentSelectCount, GlyphImage, UseName, TextFull, Adjust43X, IsTextChanged,
        TmHeight, DetailChanged, IsPositioned, JustifyOffsetX, JustifyOffsetY, ViewOffset, ViewTotal, InternalLeading,
        VornCalc;

    enum Division : long { divLayer, divLines, divWords, divLetters, divDetails };

    TextLayer(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                          double newPixelAspect, double aspectChange) override;
    bool DestroyDependents() override;
    void* GetInterface(const std::string& name) override;
    bool Initialize(bool create) override;
    bool Prepare() override;
    bool Process() override;
    bool Rebuild() override;
    void Serialize(IMGEngine::ArchiveItem& item, IMGEngine::ArchiveDirection direction) override;
    bool SerializeFixup(IMGEngine::IFixupCallback* fixup) override;
    bool PostSerializeRead() override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
    bool UndoCustom(IMGEngine::ArchiveItem& item) override;
    bool RedoCustom(IMGEngine::ArchiveItem& item) override;
    bool GetCustomVertexCount(long segID, long& vertexCount, long& indexCount) override;
    bool GetCustomVertexData(long segID, CustomVertexDataType kind, void* destination) override;

    // ITextLayer. Insertions and deletions are recorded for undo.

    bool PrepareForQuery() override;
    bool CanInsertLetter(wchar_t character, long fontID, long lookID, long kerning, long leading) const override;
    bool InsertLetter(wchar_t character, long fontID, long lookID, long kerning, long leading) override;
    bool InsertString(const std::string& text, long fontID, long lookID, long kerning, long leading) override;
    bool MoveCursor(const std::string& movement, bool extendSelection, long index) override;
    bool DeleteText(const std::string& mode, long position, long count) override;
    /// New letters take font and look from the old ones at their places; from three lines on, line by line.
    bool ReplaceText(const std::string& text) override;
    std::string GetText() const override;
    long GetLetterCount() const override;
    bool GetLetterValues(long position, wchar_t& character, long& fontID, long& lookID, long& kerning,
                         long& leading) const override;
    bool SetLetterValues(long position, wchar_t character, long fontID, long lookID, long kerning,
                         long leading) override;
    long GetFontCount() const override;
    /// From the count on, the current font. The same goes for looks.
    long GetFontID(long index) const override;
    bool IsFontIDInUse(long fontID) const override;
    long GetLookCount() const override;
    long GetLookID(long index) const override;
    bool IsLookIDInUse(long lookID) const override;
    long GetLineCount() const override;
    long GetLetterLine(long position) const override;
    /// Takes in the space before the word.
    bool SelectCurrentWord() override;
    bool GetFontValues(long, std::string&, long&, long&, bool&, bool&, bool&, bool&, double&, double&,
                       double&) const override;
    bool SetFontValues(long, const std::string&, long, long, bool, bool, bool, bool, double, double, double) override;

    /// Selects the cursor's line, its line break included, by moving to the line's start and on to its end.
    bool SelectCurrentLine();

private:
    /// A part of an image, in units of the image from its top left corner, as the layout and the atlas count.
    struct Area {
        double left = 0, top = 0, width = 0, height = 0;

        ImageRect FromBottom() const { return {left, 1 - top - height, width, height}; }
    };

    /// Every glyph lies in this map of the atlas, whatever channel its detail has.
    static constexpr long kGlyphChannel = 0;

    const IMGEngine::Value& Calc(long index) const { return Parms()[index].GetCalcValue(); }
    const IMGEngine::Value& Stored(long index) const { return Parms()[index].GetValue(); }
    bool IsTakingInput() const { return Calc(SelectMode).Contains(smInput); }

    // Frames and layout (TextLayer.cpp)
    bool IsShown() const;
    void PrepareTextLayer();
    void HandOverSettings();
    void HandOverCurrentIDs();
    void SetFontsAndLooks();
    void DoCalculateLayout();
    void RefreshLayout();
    double GetJustifyOffsetX() const;
    double GetJustifyOffsetY() const;
    void KeepTextInPlace();
    void FollowCursor();

    // Editing (TextLayerEditing.cpp)
    void TextChanged();
    void CursorChanged();
    void LookChanged();
    void RequestRebuild();
    void PublishCursor();
    void RenameButton();
    void TakeTextString();
    void PrepareInsertion(long fontID, long lookID);
    void EmptinessChanged();
    void RecordCustomState(const char* name);
    void RestoreCustomState(const IMGEngine::ArchiveItem& item);

    // The atlas and the materials (TextLayerDependents.cpp)
    std::shared_ptr<ImageGlyphCache2> GetAtlas() const;
    LayerMaterials::Details GetDetailsInUse() const;
    bool LacksDependents() const;
    void CreateStuff(bool placeGlyphs);
    void CreateAtlas();
    void DestroyOwnerlessAtlases();
    void CreateMaterials();
    void AttachShader(const IMGEngine::ObjectPtr& material, long textureStage, long channel);
    bool PlaceGlyph(const IMGEngine::TextLetterInfo2& letter);
    Area GetShapePosition(IMGEngine::ShapeID2 shapeID, long channel) const;

    // The tree (TextLayerSegments.cpp)
    void BuildSegments(bool placeGlyphs);
    IMGEngine::SegmentPtr AddGroupingSegment(Division division, IMGEngine::Segment& parent);
    LayerMaterials::Details GetDrawnDetails(const IMGEngine::TextLetterInfo2& letter) const;
    IMGEngine::SegmentPtr CreateDetailSegment(const IMGEngine::TextLetterInfo2& letter,
                                              const IMGEngine::ObjectPtr& detail, bool placeGlyph);
    Area GetFillArea(const IMGEngine::TextLetterInfo2& letter, const Object& detail, const Area& glyph) const;
    /// False when the tree no longer fits the layout or the looks.
    bool UpdateSegments();
    bool UpdateDetailSegments(const IMGEngine::TextLetterInfo2& letter, const Box& box,
                              const IMGEngine::Segment& letterSegment);

    std::shared_ptr<IMGEngine::TextLayerImpl2> _tsLayer; ///< Exists from Initialize on.
    LayerMaterials _materials{*this};
    std::weak_ptr<ImageGlyphCache2> _glyphCache;
    /// In the order of the layout's records, which need not be that of the tree.
    std::vector<IMGEngine::SegmentPtr> _lineSegments, _wordSegments, _letterSegments;
    SegmentShapes _segmentShapes;
    bool _cursorMoved = false;
};

} // namespace IMGObjectsStandard
