#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Theme.h"

namespace UI {
class Label;
class ProgressView;
class Slider;
} // namespace UI

/// The colours and the font of the interface, and how they dress the controls.
class ControlStyles {
public:
    static constexpr QColor toolbarGradientColorStart() { return UI::Theme::gray(47); }
    static constexpr QColor toolbarGradientColorEnd() { return UI::Theme::gray(33); }
    static constexpr QColor toolbarBorderColor() { return UI::Theme::gray(55); }
    static constexpr QColor labelColorNormal() { return UI::Theme::kText; }
    static constexpr QColor labelColorSelected() { return UI::Theme::kAccent; }
    static constexpr QColor buttonColorNormal() { return UI::Theme::kText; }
    static constexpr QColor buttonColorSelected() { return UI::Theme::kAccent; }

    static QFont interfaceFont(double size);

    /// The ground of dialogs and panels, with a title bar of 44 points.
    static UI::Image popoverBackground();

    /// A button, named after its image, that also takes the images `name` + "highlighted", "selected" and "disabled"
    /// as far as they exist. A tap calls `action`, a method of `target` or a lambda.
    static std::shared_ptr<UI::Button> allocInitImageButton(const QString& name, auto* target, auto action)
    {
        auto button = allocInitImageButton(name);
        QObject::connect(button.get(), &UI::Button::tapped, target, action);
        return button;
    }
    static std::shared_ptr<UI::Button> allocInitImageButton(const QString& name);

    static void setLabelStyle(UI::Label& label, double fontSize, Qt::Alignment alignment);
    static void setButtonStyle(UI::Button& button, double fontSize);
    static void setPopoverButtonStyle(UI::Button& button, double fontSize);
    static void setSliderStyle(UI::Slider& slider);
    static void setProgressStyle(UI::ProgressView& progress);
};
