#pragma once

#include <QSizeF>

namespace UI {
class Button;
}

/// The look of the browser's worded buttons: the categories and the breadcrumbs.
void styleAlbumButton(UI::Button& button, double fontSize);

QSizeF albumIconSize();
