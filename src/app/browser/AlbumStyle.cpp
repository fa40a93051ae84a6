#include "app/browser/AlbumStyle.h"

#include "app/globals/KivGlobals.h"
#include "platform/ui/Button.h"

void styleAlbumButton(UI::Button& button, double fontSize)
{
    button.setFont(KivGlobals::interfaceFont(fontSize));
    button.setAlignment(Qt::AlignHCenter);
    button.setTitleColor(KivGlobals::buttonColorNormal());
    button.setTitleColor(KivGlobals::buttonColorSelected(), UI::Button::Selected);
}

QSizeF albumIconSize()
{
    return QSize(globals().iconWidth(), globals().iconHeight());
}
