#include "app/attributes/PanelSection.h"

#include "app/globals/ControlStyles.h"
#include "app/globals/Panels.h"

UI::Image PanelSection::middleGround()
{
    return UI::Image::named("popoverSectionBackground.png").resizable(UI::Insets::all(5));
}

UI::Image PanelSection::bottomGround()
{
    return UI::Image::named("popoverSectionBackgroundBottom.png").resizable(UI::Insets::all(5));
}

PanelSection::PanelSection(double top, double height, const UI::Image& ground)
    : ImageView(ground)
{
    setFrame({kGap, top, kWidth, height});
    setInteractive(true);
}

std::shared_ptr<UI::Label> PanelSection::addCaption(const QRectF& frame, const QString& text)
{
    return addLabel(*this, frame, text, kFontSize, Qt::AlignLeft);
}

std::shared_ptr<UI::Slider> PanelSection::addSlider(const QRectF& frame, const QString& name)
{
    auto slider = add<UI::Slider>(frame);
    slider->setObjectName(name);
    ControlStyles::setSliderStyle(*slider);
    return slider;
}
