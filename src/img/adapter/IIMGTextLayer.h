#pragma once

#include <string>
#include <string_view>

namespace IMGAdapter {

/// Posted to `Base::NotificationCenter::Default()` after `ReplaceText` or `InsertString` changed a layer's text: on
/// the calling thread, once the engine's lock is given back, with the layer's object id (`long`) as the payload.
inline constexpr std::string_view kTextChangedNotification = "IMGTextChanged";

/// A handle on the text of a "TextLayer" object.
class IIMGTextLayer {
public:
    virtual ~IIMGTextLayer() = default;

    virtual std::string GetText() = 0;
    virtual long GetLetterCount() = 0;
    /// False for a handle that has expired or is not on a text layer.
    virtual bool ReplaceText(const std::string& text) = 0;
    /// At the cursor.
    virtual void InsertString(const std::string& text, bool replaceSelection, long fontID, long lookID, long kerning,
                              long leading) = 0;

    /// The object ids of the fonts and looks that the letters use.
    virtual long GetFontID(long index) = 0;
    virtual long GetLookID(long index) = 0;

    /// The face is the last detail of the first look. Channels run from 0 to 1; without a face they are left alone.
    virtual void GetFaceColor(double& red, double& green, double& blue, double& alpha) = 0;
    virtual void SetFaceColor(double red, double green, double blue, double alpha) = 0;
};

} // namespace IMGAdapter
