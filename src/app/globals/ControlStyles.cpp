#include "app/globals/ControlStyles.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"

using UI::Image;

namespace {

void styleTitledButton(UI::Button& button, double fontSize, const Image& background)
{
    button.setShrinksToFit(true);
    button.setFont(ControlStyles::interfaceFont(fontSize));
    button.setAlignment(Qt::AlignHCenter);
    button.setTitleColor(ControlStyles::buttonColorNormal());
    button.setTitleColor(ControlStyles::buttonColorSelected(), UI::Button::Selected);
    button.setGlowsWhenPressed(false);
    button.setBackgroundImage(background.resizable(UI::Insets::all(10)));
}

void setTrackImages(auto& control, const UI::Insets& caps)
{
    control.setTrackImages(Image::named("sliderMinimumTrack.png").resizable(caps),
                           Image::named("sliderMaximumTrack.png").resizable(caps));
}

} // namespace

QFont ControlStyles::interfaceFont(double size)
{
    return UI::font("HelveticaNeue-CondensedBold", size);
}

Image ControlStyles::popoverBackground()
{
    return Image::named("popoverBackground.png").resizable({48, 5, 5, 5});
}

std::shared_ptr<UI::Button> ControlStyles::allocInitImageButton(const QString& name)
{
    auto button = std::make_shared<UI::Button>();
    button->setObjectName(name);
    button->setGlowsWhenPressed(true);
    button->setImage(Image::named(name));
    button->setImage(Image::named(name + "highlighted"), UI::Button::Highlighted);
    button->setImage(Image::named(name + "selected"), UI::Button::Selected);
    button->setImage(Image::named(name + "disabled"), UI::Button::Disabled);
    return button;
}

void ControlStyles::setLabelStyle(UI::Label& label, double fontSize, Qt::Alignment alignment)
{
    label.setAlignment(alignment);
    label.setLineBreak(UI::LineBreak::TruncateTail);
    label.setFont(interfaceFont(fontSize));
    label.setTextColor(labelColorNormal());
    label.setBackgroundColor(Qt::transparent);
}

void ControlStyles::setButtonStyle(UI::Button& button, double fontSize)
{
    styleTitledButton(button, fontSize, Image::named("libraryCategoryButtonBackgroundRounded.png"));
}

void ControlStyles::setPopoverButtonStyle(UI::Button& button, double fontSize)
{
    styleTitledButton(button, fontSize, Image::named("popoverButtonBackground.png"));
}

void ControlStyles::setSliderStyle(UI::Slider& slider)
{
    setTrackImages(slider, {0, 8, 0, 8});
    slider.setThumbImage(Image::named("sliderThumb.png"));
}

void ControlStyles::setProgressStyle(UI::ProgressView& progress)
{
    setTrackImages(progress, {7, 8, 7, 8});
}
