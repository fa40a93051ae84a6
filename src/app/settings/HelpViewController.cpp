#include "app/settings/HelpViewController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "app/widgets/RoundedCornerBarView.h"
#include "base/URL.h"
#include "platform/ui/HtmlView.h"

namespace {

/// Keeps the Done button at the right end of the bar, and the text in a column that is easy to read.
class HelpView : public UI::View {
public:
    using View::View;

    UI::View* doneButton = nullptr;
    UI::View* document = nullptr;

protected:
    void layoutSubviews() override
    {
        constexpr double kWidestColumn = 720;
        const double margin = std::max(0.0, width() - kWidestColumn) / 2;
        document->setFrame(bounds().adjusted(margin, kPanelTitleBarHeight, -margin, 0));
        doneButton->setCenter({width() - 8 - doneButton->width() / 2, kPanelTitleBarHeight / 2});
    }
};

} // namespace

HelpViewController::HelpViewController(std::string helpURL)
    : _helpURL(std::move(helpURL))
{
}

void HelpViewController::loadView()
{
    const auto page = std::make_shared<HelpView>(globals().rootViewController()->view()->bounds());
    setView(page);
    page->setTag(RootViewController::kHelpViewTag);
    page->setBackgroundColor(UI::Theme::kField);

    const RoundedCornerBarView::Style barStyle{.startColor = globals().toolbarGradientColorStart(),
                                               .endColor = globals().toolbarGradientColorEnd(),
                                               .borderColor = globals().toolbarBorderColor()};
    const auto topBarView =
        page->add<RoundedCornerBarView>(QRectF(0, 0, page->width(), kPanelTitleBarHeight), barStyle);
    topBarView->setFlexibility(UI::View::FlexibleWidth);
    addLabel(*topBarView, topBarView->bounds(), localized("HELP"), 21, Qt::AlignHCenter)
        ->setFlexibility(UI::View::FlexibleWidth);

    const auto doneButton = addDoneButton(*topBarView);
    connect(doneButton.get(), &UI::Button::tapped, this, &HelpViewController::donePressed);
    _webView = page->add<UI::HtmlView>();
    _webView->setBackgroundColor(UI::Theme::kField);
    page->doneButton = doneButton.get();
    page->document = _webView.get();
}

void HelpViewController::viewWillAppear()
{
    _webView->loadFile(QString::fromStdString(PI_Paths_FileURLToPath(_helpURL).value_or("")));
}

void HelpViewController::reload()
{
    _webView->reload();
}

void HelpViewController::donePressed()
{
    globals().setIsHelpVisible(false);
    view()->removeFromSuperview();
}
