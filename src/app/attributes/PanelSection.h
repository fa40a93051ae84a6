#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

/// A pane of an attributes panel that holds one group of controls.
class PanelSection : public UI::ImageView {
public:
    static constexpr double kPanelWidth = 300;
    /// Around every section.
    static constexpr double kGap = 4;
    static constexpr double kWidth = kPanelWidth - 2 * kGap;
    /// Between a section's edges and its controls.
    static constexpr double kMargin = 12;
    static constexpr double kFontSize = 16;

    static UI::Image middleGround();
    static UI::Image bottomGround();

    PanelSection(double top, double height, const UI::Image& ground);

    std::shared_ptr<UI::Label> addCaption(const QRectF& frame, const QString& text);
    std::shared_ptr<UI::Slider> addSlider(const QRectF& frame, const QString& name);
};
