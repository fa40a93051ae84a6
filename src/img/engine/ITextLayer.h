#pragma once

#include <string>

namespace IMGEngine {

/// The editable text of a title layer. Positions count letters from 0; font and look ids are object ids.
class ITextLayer {
public:
    static constexpr char InterfaceName[] = "ITextLayer";

    /// Given to SetLetterValues, these leave a value as it is.
    static constexpr wchar_t kKeepCharacter = 0x7FFF;
    static constexpr long kKeepID = -2;
    static constexpr long kKeepSpacing = 0x7FFF;

    /// Brings the layout up to date for the queries on letters, lines and fonts.
    virtual bool PrepareForQuery() = 0;

    virtual bool CanInsertLetter(wchar_t character, long fontID, long lookID, long kerning, long leading) const = 0;
    /// Insertions are made at the cursor.
    virtual bool InsertLetter(wchar_t character, long fontID, long lookID, long kerning, long leading) = 0;
    virtual bool InsertString(const std::string& text, long fontID, long lookID, long kerning, long leading) = 0;
    virtual bool MoveCursor(const std::string& movement, bool extendSelection, long index) = 0;
    virtual bool DeleteText(const std::string& mode, long position, long count) = 0;
    virtual bool ReplaceText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;

    virtual long GetLetterCount() const = 0;
    virtual bool GetLetterValues(long position, wchar_t& character, long& fontID, long& lookID, long& kerning,
                                 long& leading) const = 0;
    virtual bool SetLetterValues(long position, wchar_t character, long fontID, long lookID, long kerning,
                                 long leading) = 0;

    virtual long GetFontCount() const = 0;
    virtual long GetFontID(long index) const = 0;
    virtual bool IsFontIDInUse(long fontID) const = 0;
    virtual long GetLookCount() const = 0;
    virtual long GetLookID(long index) const = 0;
    virtual bool IsLookIDInUse(long lookID) const = 0;

    virtual long GetLineCount() const = 0;
    virtual long GetLetterLine(long position) const = 0;
    virtual bool SelectCurrentWord() = 0;

    /// Only for a layer that keeps a font table of its own. One that uses font objects answers false.
    virtual bool GetFontValues(long index, std::string& family, long& height, long& width, bool& italic, bool& bold,
                               bool& underline, bool& strikeout, double& red, double& green, double& blue) const = 0;
    virtual bool SetFontValues(long index, const std::string& family, long height, long width, bool italic, bool bold,
                               bool underline, bool strikeout, double red, double green, double blue) = 0;

protected:
    ~ITextLayer() = default;
};

} // namespace IMGEngine
