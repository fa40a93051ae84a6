#include "platform/ui/Menu.h"

#include "platform/ui/OverlayButton.h"

namespace UI {

void Menu::show(const std::vector<Item>& items, const QRectF& target, View& view, ArrowDirection direction)
{
    static QPointer<Menu> showing;
    if (showing)
        showing->dismiss(false);
    if (items.empty())
        return;

    const auto menu = std::make_shared<Menu>(items);
    showing = menu.get();
    menu->showFrom(target, view, direction);
}

Menu::Menu(const std::vector<Item>& items)
{
    QSizeF size(0, 0);
    for (const Item& item : items) {
        const auto button = panel().add<OverlayButton>(item.title, OverlayButton::Bare);
        button->setFrame({0, size.height(), 0, OverlayButton::kHeight});
        button->setFlexibility(FlexibleWidth);
        size = {std::max(size.width(), button->naturalWidth()), button->frame().bottom()};

        connect(button.get(), &Button::tapped, this, [this, action = item.action] {
            dismiss();
            action();
        });
    }
    setPanelSize(size);
}

} // namespace UI
