#pragma once

#include "platform/ui/Bubble.h"
#include "platform/ui/Callback.h"

namespace UI {

/// A short list of choices that points at what they are about.
class Menu : public Bubble {
    Q_OBJECT

public:
    struct Item {
        QString title;
        Callback<> action;
    };

    /// Takes the place of a menu that is showing; with no items nothing appears. `target` is in the bounds of `view`.
    static void show(const std::vector<Item>& items, const QRectF& target, View& view,
                     ArrowDirection direction = ArrowDirection::Down);

    explicit Menu(const std::vector<Item>& items);
};

} // namespace UI
