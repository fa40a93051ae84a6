#include "app/share/ExportManagerController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/RootViewController.h"
#include "app/globals/Texts.h"
#include "app/widgets/Covering.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kToolbarHeight = 44;
constexpr double kPopoverFadeSeconds = 0.4;
constexpr QSizeF kTabletTableSize(380, 560);

} // namespace

void ExportManagerController::loadView()
{
    setView(std::make_shared<UI::View>(UI::Screen::bounds()));
    view()->setObjectName("sharePage");
    _backgroundViewLandscape = view()->add<UI::ImageView>(UI::Image::named("exportPageBackgroundLandscape.png"));
    _backgroundViewPortrait = view()->add<UI::ImageView>(UI::Image::named("exportPageBackgroundPortrait.png"));
    addToolbar();

    _tablePlaceholder = view()->add();
    _exportTableController = std::make_shared<ExportTableController>(static_cast<Parent&>(*this));
    _tablePlaceholder->addSubview(_exportTableController->view());
    if (globals().isPhone())
        _exportTableController->view()->setBackgroundColor(Qt::black);

    _webViewArea = view()->add();
    _webViewArea->setHidden(true);
}

void ExportManagerController::addToolbar()
{
    _titleLabel = view()->add<UI::Label>(QRectF(), localized("SHARE"));
    KivGlobals::setLabelStyle(*_titleLabel, 21, Qt::AlignHCenter);

    const auto returnButton = view()->add<UI::Button>();
    returnButton->setObjectName("returnButton");
    returnButton->setTitle("  " + localized("GOBACK"));
    returnButton->setFont(KivGlobals::interfaceFont(17));
    returnButton->setShrinksToFit(true);
    returnButton->setTitleColor(KivGlobals::buttonColorNormal());
    returnButton->setTitleColor(KivGlobals::buttonColorSelected(), UI::Button::Selected);
    returnButton->setBackgroundImage(UI::Image::named("libraryBackButton.png").resizable({10, 25, 10, 10}));
    returnButton->setFrame({5, 7, UI::textSize(returnButton->title(), returnButton->font()).width() + 40, 30});
    connect(returnButton.get(), &UI::Button::tapped, this, &ExportManagerController::returnToCaller);

    _helpButton = KivGlobals::allocInitImageButton("exportPageHelp", this, [] { globals().showHelp(); });
    view()->addSubview(_helpButton);
}

void ExportManagerController::viewWillAppear()
{
    changeOrientation(globals().rootViewController()->uiOrientation());
}

void ExportManagerController::viewDidAppear()
{
    globals().trackWithPage("Export");
}

bool ExportManagerController::shouldAutorotateTo(UI::Orientation orientation) const
{
    return !globals().isPhone() || orientation == UI::Orientation::Portrait;
}

void ExportManagerController::changeOrientation(UI::Orientation orientation)
{
    const QRectF page = UI::Screen::bounds();
    const QRectF content = page.adjusted(0, kToolbarHeight, 0, 0);
    view()->setFrame(page);
    _backgroundViewLandscape->setAlpha(UI::isLandscape(orientation) ? 1 : 0);
    _backgroundViewPortrait->setAlpha(UI::isLandscape(orientation) ? 0 : 1);

    _titleLabel->setFrame({0, 0, page.width(), kToolbarHeight});
    _helpButton->setFrame({page.width() - kToolbarHeight, 0, kToolbarHeight, kToolbarHeight});
    _webViewArea->setFrame(content);
    _tablePlaceholder->setFrame(
        globals().isPhone() ? content : UI::centeredRect(kTabletTableSize, content.center() + QPointF(0, 56)));
    _exportTableController->view()->setFrame(_tablePlaceholder->bounds());
}

void ExportManagerController::returnToCaller()
{
    if (_publisherSetupActive)
        abandonSetup();
    else
        globals().showExport(false);
}

ExportController& ExportManagerController::coverWithExportPopover()
{
    // A setup page that is still loading must not come up over the run.
    abandonSetup();
    const auto popover = std::make_shared<ExportController>();
    coverWithPage(*view(), popover, kPopoverFadeSeconds);
    return *popover;
}

void ExportManagerController::exportWithPresetName(const std::string& presetName, ExportType exportType)
{
    if (exportType == ExportType::Upload)
        coverWithExportPopover().publishTimelineWithPresetName(presetName, _uploadManager);
    else
        coverWithExportPopover().renderTimelineWithPresetName(presetName, exportType);
}

void ExportManagerController::exportToZentavo()
{
    coverWithExportPopover().exportToZentavo();
}
