#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

/// The precision trimmer's controls, with their looks and places. What they do is the controller's business.
class PrecisionTrimView : public UI::View {
public:
    using Button = std::shared_ptr<UI::Button>;

    /// What there is once for the out clip and once for the in clip.
    struct Side {
        std::shared_ptr<UI::View> preview;
        Button timeLabel;
        // These two show on the tablet only.
        std::shared_ptr<UI::ImageView> selectionFrame;
        /// Marks a source that has no frame beyond the edit point.
        std::shared_ptr<UI::ImageView> noMeat;
    };

    PrecisionTrimView();

    void changeOrientation(UI::Orientation orientation);
    void calculateLayout(UI::Orientation orientation);
    /// Of all that makes way for loop play.
    void setControlsAlpha(double alpha);

    Side out;
    Side in;
    Button backTen;
    Button backOne;
    Button loopPlay;
    Button forwardOne;
    Button forwardTen;
    Button previousCut;
    Button selectBothButton;
    Button nextCut;
    Button closeButton;

private:
    Side addSide(const QString& name, const UI::Image& noMeat);
    Button addButton(Button button);
    std::shared_ptr<UI::ImageView> addTabletImage(const UI::Image& image);
    void layoutForTablet(bool isLandscape);
    void layoutForPhone();
    void layoutStepButtons(double size);

    std::shared_ptr<UI::ImageView> _backgroundViewLandscape;
    std::shared_ptr<UI::ImageView> _backgroundViewPortrait;
    std::shared_ptr<UI::Label> _titleLabel;
};
