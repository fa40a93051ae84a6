#include "app/settings/CreditsController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "app/widgets/CenteringView.h"
#include "platform/desktop/Device.h"
#include "platform/ui/ImageView.h"

void CreditsController::loadView()
{
    const auto pattern = std::make_shared<UI::ImageView>(UI::Image::named("quickguidebackground.png"));
    pattern->setTiled(true);
    pattern->setInteractive(true);
    setView(pattern);

    const auto page = pattern->add<CenteringView>(pattern->bounds());
    page->setFlexibility(UI::View::FlexibleSize);
    const auto panel = page->add(QRectF(0, 0, globals().isPhone() ? 300 : 360, 400));
    addPanelBackground(*panel);
    addCredits(*panel);
    connect(addDoneButton(*panel).get(), &UI::Button::tapped, this, [this] { view()->removeFromSuperview(); });
}

void CreditsController::addCredits(UI::View& panel)
{
    const std::pair<QString, const char*> sections[] = {
        {localized("CREDITS_CORE"), "SQLite, libxml2, libplist, Boost"},
        {localized("CREDITS_UI"), "Qt"},
        {localized("CREDITS_OL"), "Qt Network, Qt WebEngine, QtKeychain"},
        {localized("CREDITS_MGT"), "FFmpeg, libyuv, libheif, SDL"},
        {localized("CREDITS_DOC"), "Mesa, Pango, HarfBuzz, cairo, Fontconfig"},
        {localized("CREDITS_SPECIAL"), "The Roboto and Liberation typefaces, Debian"},
    };
    const auto row = [&panel](double y, double height) { return QRectF(16, y, panel.width() - 32, height); };

    addLabel(panel, row(0, kPanelTitleBarHeight), localized("CREDITS_TITLE"), 21, Qt::AlignLeft);
    double y = kPanelTitleBarHeight + 14;
    for (const auto& [title, names] : sections) {
        const auto heading = addLabel(panel, row(y, 20), title, 15, Qt::AlignLeft);
        heading->setTextColor(globals().labelColorSelected());
        heading->setShrinksToFit(true);
        addLabel(panel, row(y + 20, 18), names, 12, Qt::AlignLeft);
        y += 46;
    }
    addLabel(panel, row(y, 18), localized("CREDITS_THANKSALL"), 11, Qt::AlignLeft);

    const QString version = QString::fromStdString(Platform::ApplicationVersion());
    addLabel(panel, row(panel.height() - 36, 24), "(" + version + ")", 15, Qt::AlignHCenter);
}
