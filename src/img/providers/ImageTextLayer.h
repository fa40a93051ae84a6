#pragma once

#include "img/engine/ITextLayer.h"
#include "img/engine/ImageProvider.h"

namespace IMGEngine {
class TextLayerImpl;
}

namespace IMGObjectsStandard {

struct PixelBuffer;

/// An image of white text, as older documents hold it. It has a font table in place of font and look objects, and
/// its colour is that of the geometries that show it.
class ImageTextLayer : public IMGEngine::ImageProvider, public IMGEngine::ITextLayer {
public:
    static constexpr char ClassName[] = "ImageTextLayer";
    using MyType = IMGEngine::TypeOf<ImageTextLayer, ImageProvider>;
    static void InitializeType(MyType& type);

    /// TextWidth and TextHeight are the text's area, as fractions of the scene. Fonts have their nominal size in the
    /// scene that the three OrigScene parameters remember.
    static inline IMGEngine::ParameterIndex TextWidth, TextHeight, TextString, JustifyHorizontal, JustifyVertical, Flow,
        CharacterAlignment, WordWrap, PercentLeading, CurrentFontIndex, CurrentLookIndex, CurrentCursor,
        CurrentSelectStart, CurrentSelectCount, OrigSceneWidth, OrigSceneHeight, OrigScenePixelAspect;

    using ImageProvider::ImageProvider;

    bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                          double newPixelAspect, double aspectChange) override;
    void* GetInterface(const std::string& name) override;
    bool Initialize(bool create) override;
    bool PreProcess() override;
    void Serialize(IMGEngine::ArchiveItem& item, IMGEngine::ArchiveDirection direction) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
    bool FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch) override;

    // ITextLayer. Font ids are indices into the font table, and the letter count includes the end letter.

    bool PrepareForQuery() override;
    bool CanInsertLetter(wchar_t, long, long, long, long) const override { return true; }
    bool InsertLetter(wchar_t character, long fontID, long lookID, long kerning, long leading) override;
    bool InsertString(const std::string& text, long fontID, long lookID, long kerning, long leading) override;
    bool MoveCursor(const std::string& movement, bool extendSelection, long index) override;
    bool DeleteText(const std::string& mode, long position, long count) override;
    bool ReplaceText(const std::string& text) override;
    std::string GetText() const override;
    long GetLetterCount() const override;
    bool GetLetterValues(long position, wchar_t& character, long& fontID, long& lookID, long& kerning,
                         long& leading) const override;
    bool SetLetterValues(long position, wchar_t character, long fontID, long lookID, long kerning,
                         long leading) override;
    long GetFontCount() const override;
    long GetFontID(long) const override { return IMGEngine::kNoID; }
    bool IsFontIDInUse(long) const override { return false; }
    long GetLookCount() const override { return 0; }
    long GetLookID(long) const override { return IMGEngine::kNoID; }
    bool IsLookIDInUse(long) const override { return false; }
    long GetLineCount() const override { return 0; }
    long GetLetterLine(long) const override { return 0; }
    bool SelectCurrentWord() override { return false; }
    bool GetFontValues(long index, std::string& family, long& height, long& width, bool& italic, bool& bold,
                       bool& underline, bool& strikeout, double& red, double& green, double& blue) const override;
    /// A red of -1 leaves the colour as it is.
    bool SetFontValues(long index, const std::string& family, long height, long width, bool italic, bool bold,
                       bool underline, bool strikeout, double red, double green, double blue) override;

private:
    const IMGEngine::Value& Calc(long index) const { return Parms()[index].GetCalcValue(); }
    void PassOnSettings();
    void RememberScene(const IMGEngine::Value& width, const IMGEngine::Value& height,
                       const IMGEngine::Value& pixelAspect);
    void FitToScene(const IMGEngine::Object& scene, double fontScale);
    void TakeTextString();
    void DrawLetter(long index, const PixelBuffer& image) const;
    void TextChanged();
    void CursorChanged();
    const std::vector<std::weak_ptr<Object>>& GetUsers() const;
    void ColorUsers(double red, double green, double blue);

    std::shared_ptr<IMGEngine::TextLayerImpl> _tsLayer;
    mutable std::vector<std::weak_ptr<Object>> _users; ///< The geometries that show this image, kept once found.
};

} // namespace IMGObjectsStandard
