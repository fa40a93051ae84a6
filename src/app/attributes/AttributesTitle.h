#pragma once

#include "app/attributes/AttributesController.h"
#include "app/attributes/ColorPickerController.h"
#include "app/attributes/FontChooserController.h"
#include "platform/ui/TextField.h"

class LiveTitle;

/// The panel of a title, or of a montage with text: the words, their font, size and colour, the fit and, if the video
/// under the text has sound, its volume and fades. The preview must be drawing the clip live.
class AttributesTitle : public AttributesController,
                        private FontChooserControllerDelegate,
                        private ColorPickerControllerDelegate {
public:
    AttributesTitle(ClipHandle clip, bool isMontage);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void donePressed() override;

private:
    /// `extraSpacing` goes between its three rows.
    void appendTextSection(double extraSpacing);
    void addTextRow(PanelSection& section, double y);
    void addFontAndColorRow(PanelSection& section, double y);
    void addSizeRow(PanelSection& section, double y);
    void showFontName(const QString& name);

    /// Both skip the edit when the text layer is gone. Only `store` writes the scene to the clip and announces that.
    void preview(const std::function<void(LiveTitle&)>& edit);
    void store(const std::function<void(LiveTitle&)>& edit);

    void changeText();
    void textEditEnd();
    void updateSize();

    void fontButtonPressed();
    void didSelectFont(FontChooserController& chooser, const QString& fontName) override;

    void colorButtonPressed();
    RGBColor getColor() override;
    void setColor(RGBColor color) override;
    void dismissPicker() override;

    const bool _isMontage;
    std::shared_ptr<UI::TextField> _textField;
    std::shared_ptr<UI::Button> _fontButton;
    std::shared_ptr<UI::Button> _colorButton;
    std::shared_ptr<UI::Slider> _sizeSlider;
    std::shared_ptr<ColorPickerController> _colorPicker;
};
