#pragma once

#include "img/adapter/IIMGTextLayer.h"
#include "img/adapter/ObjectHandle.h"

namespace IMGAdapter {

/// Edits the letters of a text layer, and the look that they share.
class IMGTextLayer final : public ObjectHandle<IIMGTextLayer> {
public:
    using ObjectHandle::ObjectHandle;

    std::string GetText() override;
    long GetLetterCount() override;
    bool ReplaceText(const std::string& text) override;
    void InsertString(const std::string& text, bool replaceSelection, long fontID, long lookID, long kerning,
                      long leading) override;

    long GetFontID(long index) override;
    long GetLookID(long index) override;

    void GetFaceColor(double& red, double& green, double& blue, double& alpha) override;
    void SetFaceColor(double red, double green, double blue, double alpha) override;

private:
    /// Runs `edit` on the layer and, when it succeeds, posts kTextChangedNotification.
    template <class Edit>
    bool EditText(const Edit& edit);
};

} // namespace IMGAdapter
