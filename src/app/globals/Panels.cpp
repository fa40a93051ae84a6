#include "app/globals/Panels.h"

#include "app/globals/ControlStyles.h"
#include "app/globals/Texts.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double kButtonFontSize = 16;

} // namespace

void addPanelBackground(UI::View& panel)
{
    const auto background = std::make_shared<UI::ImageView>(ControlStyles::popoverBackground());
    background->setFrame(panel.bounds());
    background->setFlexibility(UI::View::FlexibleSize);
    panel.insertSubview(background, 0);
}

std::shared_ptr<UI::Label> addLabel(UI::View& parent, const QRectF& frame, const QString& text, double fontSize,
                                    Qt::Alignment alignment)
{
    auto label = parent.add<UI::Label>(frame, text);
    ControlStyles::setLabelStyle(*label, fontSize, alignment);
    return label;
}

std::shared_ptr<UI::Button> addPopoverButton(UI::View& parent, const QRectF& frame, const QString& title)
{
    auto button = parent.add<UI::Button>(frame);
    ControlStyles::setPopoverButtonStyle(*button, kButtonFontSize);
    button->setTitle(title);
    return button;
}

std::shared_ptr<UI::Button> addDoneButton(UI::View& panel)
{
    auto button = panel.add<UI::Button>(QRectF(panel.width() - 68, 7, 60, 30));
    ControlStyles::setButtonStyle(*button, kButtonFontSize);
    button->setTitle(localized("DONE"));
    return button;
}
