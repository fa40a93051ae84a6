#pragma once

#include <string>

namespace IMGAdapter {

/// Edits that concern a title as a whole.
class IIMGTitlerFunctions {
public:
    virtual ~IIMGTitlerFunctions() = default;

    /// Gives `newText` to every text layer whose whole text is `oldText`, whatever the case of its letters.
    virtual void ReplaceStringInTitle(const std::string& oldText, const std::string& newText) = 0;
};

} // namespace IMGAdapter
