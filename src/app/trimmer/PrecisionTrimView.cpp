#include "app/trimmer/PrecisionTrimView.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "platform/ui/Fonts.h"

using UI::Image;

namespace {

constexpr double kBarHeight = 44;

} // namespace

PrecisionTrimView::PrecisionTrimView()
{
    setObjectName("precisionTrimmer");
    setBackgroundColor(UI::Theme::kField);
    _backgroundViewLandscape = addTabletImage(Image::named("precisionTrimmerBackgroundLandscape.png"));
    _backgroundViewPortrait = addTabletImage(Image::named("precisionTrimmerBackgroundPortrait.png"));

    _titleLabel = addLabel(*this, {}, localized("PRECISION_TRIMMER"), 21, Qt::AlignHCenter);
    _titleLabel->setLineBreak(UI::LineBreak::TruncateMiddle);
    closeButton = add<UI::Button>();
    KivGlobals::setButtonStyle(*closeButton, 17);
    closeButton->setTitle(localized("DONE"));

    out = addSide("out", Image::named("precisionTrimmerNoMeatOut.png"));
    in = addSide("in", Image::named("precisionTrimmerNoMeatIn.png"));

    backTen = addButton(KivGlobals::allocInitImageButton("precisionTrimmerBackTen"));
    backOne = addButton(KivGlobals::allocInitImageButton("precisionTrimmerBackOne"));
    loopPlay = addButton(KivGlobals::allocInitImageButton("precisionTrimmerLoop"));
    forwardOne = addButton(KivGlobals::allocInitImageButton("precisionTrimmerForwardOne"));
    forwardTen = addButton(KivGlobals::allocInitImageButton("precisionTrimmerForwardTen"));
    previousCut = addButton(KivGlobals::allocInitImageButton("precisionTrimmerPreviousCut"));
    selectBothButton = addButton(KivGlobals::allocInitImageButton("precisionTrimmerRoll"));
    nextCut = addButton(KivGlobals::allocInitImageButton("precisionTrimmerNextCut"));
}

PrecisionTrimView::Side PrecisionTrimView::addSide(const QString& name, const Image& noMeat)
{
    Side side{add(), add<UI::Button>(),
              addTabletImage(Image::named("precisionTrimmerPreviewSelectionFrame.png").resizable(UI::Insets::all(5))),
              addTabletImage(noMeat.resizable({25, 0, 25, 0}))};
    side.preview->setObjectName(name + "Preview");
    side.selectionFrame->setObjectName(name + "SelectionFrame");
    side.noMeat->setObjectName(name + "NoMeat");

    side.timeLabel->setObjectName(name + "TimeLabel");
    KivGlobals::setButtonStyle(*side.timeLabel, 16);
    side.timeLabel->setTitleColor(KivGlobals::buttonColorSelected());
    side.timeLabel->setInteractive(false);
    return side;
}

PrecisionTrimView::Button PrecisionTrimView::addButton(Button button)
{
    addSubview(button);
    return button;
}

std::shared_ptr<UI::ImageView> PrecisionTrimView::addTabletImage(const Image& image)
{
    auto view = std::make_shared<UI::ImageView>(image);
    if (!globals().isPhone())
        addSubview(view);
    return view;
}

void PrecisionTrimView::changeOrientation(UI::Orientation orientation)
{
    _backgroundViewLandscape->setAlpha(UI::isLandscape(orientation) ? 1 : 0);
    _backgroundViewPortrait->setAlpha(UI::isLandscape(orientation) ? 0 : 1);
}

void PrecisionTrimView::calculateLayout(UI::Orientation orientation)
{
    const double closeWidth = UI::textSize(closeButton->title(), closeButton->font()).width() + 40;
    closeButton->setFrame({width() - 7 - closeWidth, 7, closeWidth, 30});
    if (globals().isPhone())
        layoutForPhone();
    else
        layoutForTablet(UI::isLandscape(orientation));

    selectBothButton->setFrame(UI::centeredRect(nextCut->frame().size(), {width() / 2, nextCut->center().y()}));
}

void PrecisionTrimView::layoutForTablet(bool isLandscape)
{
    const struct {
        UI::View& view;
        QRectF portrait;
        QRectF landscape;
    } places[] = {
        {*_titleLabel, {2, 0, 137, 44}, {2, 0, 137, 44}},
        {*out.preview, {7, 154, 363, 205}, {7, 46, 491, 308}},
        {*in.preview, {398, 154, 363, 205}, {526, 46, 491, 308}},
        {*out.timeLabel, {141, 8, 96, 30}, {204, 8, 96, 30}},
        {*in.timeLabel, {532, 8, 96, 30}, {723, 8, 96, 30}},
        {*previousCut, {313, 0, 44, 44}, {441, 0, 44, 44}},
        {*nextCut, {411, 0, 44, 44}, {539, 0, 44, 44}},
        {*out.selectionFrame, {6, 43, 365, 426}, {6, 44, 493, 312}},
        {*in.selectionFrame, {397, 43, 365, 426}, {525, 44, 493, 312}},
        {*out.noMeat, {326, 174, 24, 165}, {454, 85, 24, 228}},
        {*in.noMeat, {418, 174, 24, 165}, {546, 85, 24, 228}},
    };
    for (const auto& place : places)
        place.view.setFrame(isLandscape ? place.landscape : place.portrait);
    layoutStepButtons(64);
}

/// Under the title bar: the offsets and the cut buttons, the stills, the step buttons.
void PrecisionTrimView::layoutForPhone()
{
    constexpr double kGap = 4;
    constexpr double kRowHeight = 36;
    const double middle = width() / 2;

    _titleLabel->setFrame({2, 0, 137, kBarHeight});
    previousCut->setFrame({middle - 1.5 * kRowHeight, kBarHeight, kRowHeight, kRowHeight});
    nextCut->setFrame(previousCut->frame().translated(2 * kRowHeight, 0));

    const double top = kBarHeight + kRowHeight + kGap;
    const QRectF still(kGap, top, middle - 1.5 * kGap, height() - kBarHeight - top);
    out.preview->setFrame(still);
    in.preview->setFrame(still.translated(still.width() + kGap, 0));
    out.timeLabel->setFrame({kGap, kBarHeight + 3, 72, 30});
    in.timeLabel->setFrame({width() - kGap - 72, kBarHeight + 3, 72, 30});
    layoutStepButtons(56);
}

void PrecisionTrimView::layoutStepButtons(double size)
{
    const auto buttons = {backTen, backOne, loopPlay, forwardOne, forwardTen};
    QRectF frame((width() - double(buttons.size()) * size) / 2, height() - kBarHeight, size, kBarHeight);
    for (const Button& button : buttons) {
        button->setFrame(frame);
        frame.translate(size, 0);
    }
}

void PrecisionTrimView::setControlsAlpha(double alpha)
{
    for (const Button& button : {backTen, backOne, forwardOne, forwardTen, previousCut, nextCut, selectBothButton})
        button->setAlpha(alpha);
    for (const Side* side : {&out, &in}) {
        side->selectionFrame->setAlpha(alpha);
        side->noMeat->setAlpha(alpha);
    }
}
