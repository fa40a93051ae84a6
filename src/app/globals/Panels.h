#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

// Building blocks of the dialogs and panels, in the style of the interface.

inline constexpr double kPanelTitleBarHeight = 44;

/// Puts the ground with its title bar behind what `panel` holds.
void addPanelBackground(UI::View& panel);

std::shared_ptr<UI::Label> addLabel(UI::View& parent, const QRectF& frame, const QString& text, double fontSize,
                                    Qt::Alignment alignment);

std::shared_ptr<UI::Button> addPopoverButton(UI::View& parent, const QRectF& frame, const QString& title);

/// At the right end of the title bar.
std::shared_ptr<UI::Button> addDoneButton(UI::View& panel);
