#include "app/preview/QuickGuideView.h"

#include "app/globals/ControlStyles.h"
#include "platform/ui/Fonts.h"

QuickGuideView::QuickGuideView()
    : ImageView(UI::Image::named("quickguidebackground.png"))
    , _backgroundView(add<UI::ImageView>(UI::Image::named("quickGuideBackgroundOverlay.png")))
    , _textLabel(add<UI::Label>())
{
    setTiled(true);
    setClipsToBounds(true);
    ControlStyles::setLabelStyle(*_textLabel, 22, Qt::AlignHCenter);
    _textLabel->setLineBreak(UI::LineBreak::Wrap);
    _textLabel->setTextColor(UI::Theme::gray(255, 128));
    _textLabel->setShadow(UI::Theme::gray(0, 128), {1, 1});
}

void QuickGuideView::setText(const QString& text)
{
    _textLabel->setText(text);
    setNeedsLayout();
}

void QuickGuideView::layoutSubviews()
{
    const double textWidth = std::min(0.8 * width(), 320.0);
    const double textHeight =
        _textLabel->text().isEmpty() ? 0 : UI::textSize(_textLabel->text(), _textLabel->font(), textWidth).height();
    _textLabel->setFrame(UI::centeredRect({textWidth, std::min(textHeight, 0.8 * height()) + 30}, bounds().center()));
    _backgroundView->setCenter(bounds().center());
}
