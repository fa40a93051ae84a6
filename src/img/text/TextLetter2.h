#pragma once

#include <cstdint>

namespace IMGEngine {

/// One letter of a text layer. The default one, with code 0, ends every text.
struct TextLetter2 {
    wchar_t code = 0;
    int32_t fontID = -1; ///< The object id of a Font; -1 is the default font.
    int32_t lookID = -1; ///< The object id of a Look, or -1.
    int32_t kerning = 0; ///< Kerning and leading are stored, but the layout ignores them.
    int32_t leading = 0;

    static TextLetter2 From(wchar_t code, long fontID, long lookID, long kerning, long leading)
    {
        return {code, int32_t(fontID), int32_t(lookID), int32_t(kerning), int32_t(leading)};
    }

    bool operator==(const TextLetter2&) const = default;
};

/// The size of a letter that is measured outside any layout.
struct TextLetterMetrics2 {
    TextLetter2 letter;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    bool valid = true;
};

} // namespace IMGEngine
