#include "app/trimmer/PrecisionTrimController.h"

#include "app/globals/KivGlobals.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Ticks.h"
#include "platform/ui/TapGesture.h"

using namespace TimelineModel;
using enum PrecisionTrimSelection;

namespace {

constexpr int64_t kTenFrames = 10 * kFrameTicks;

void embed(PlayerController& player, UI::View& preview)
{
    player.view()->setFrame(preview.bounds());
    player.view()->setFlexibility(UI::View::FlexibleSize);
    preview.addSubview(player.view());
}

} // namespace

PrecisionTrimController::PrecisionTrimController()
    : _trimTrack(globals().getTimeline()->GetTrackForType(ttPrimaryVideo, 0))
{
    PlayerControllerDelegate* delegate = this;
    _outPlayerController = std::make_shared<PlayerController>(delegate, false);
    _inPlayerController = std::make_shared<PlayerController>(delegate, false);

    globals().addUpdateTimelineObserver(this, &PrecisionTrimController::observeUpdateTimeline);
    globals().addCombinedObserver(this, &PrecisionTrimController::observeUpdateTimeline);
}

PrecisionTrimController::~PrecisionTrimController()
{
    returnPlayer();
    _outPlayerController->prepareToRelease();
    _inPlayerController->prepareToRelease();
    globals().setIsPrecisionEditorNotAnimated(false);
}

// The screen

void PrecisionTrimController::loadView()
{
    _controls = std::make_shared<PrecisionTrimView>();
    _controls->setFrame({0, 0, globals().editor()->view()->width(), globals().editor()->compFrame().height()});
    setView(_controls);

    const auto onTap = [this](const PrecisionTrimView::Button& button, auto action) {
        connect(button.get(), &UI::Button::tapped, this, action);
    };
    onTap(_controls->backTen, &PrecisionTrimController::backTenFrames);
    onTap(_controls->backOne, &PrecisionTrimController::backOneFrame);
    onTap(_controls->forwardOne, &PrecisionTrimController::forwardOneFrame);
    onTap(_controls->forwardTen, &PrecisionTrimController::forwardTenFrames);
    onTap(_controls->loopPlay, &PrecisionTrimController::loopPlayPressed);
    onTap(_controls->selectBothButton, &PrecisionTrimController::selectBoth);
    onTap(_controls->previousCut, [this] { goToCut(Cut::previous(*_trimTrack, globals().getCurrentTime().value)); });
    onTap(_controls->nextCut, [this] { goToCut(Cut::next(*_trimTrack, globals().getCurrentTime().value)); });
    onTap(_controls->closeButton, [] { globals().editor()->hidePrecisionTrimmer(); });

    embed(*_outPlayerController, *_controls->out.preview);
    embed(*_inPlayerController, *_controls->in.preview);
    PlayerTouchDelegate& touches = *this;
    _outStill.emplace(*_controls->out.preview, touches);
    _inStill.emplace(*_controls->in.preview, touches);
}

void PrecisionTrimController::viewDidLoad()
{
    changeOrientation(globals().rootViewController()->uiOrientation());
    select(Out);
    seekToNewTime();
}

void PrecisionTrimController::changeOrientation(UI::Orientation orientation)
{
    _controls->changeOrientation(orientation);
    calculateLayout(orientation);
}

void PrecisionTrimController::calculateLayout(UI::Orientation orientation)
{
    stopLooping();
    _controls->calculateLayout(orientation);
    _outPlayerController->parentViewResize();
    _inPlayerController->parentViewResize();
}

// Finding the cut

void PrecisionTrimController::seekToNewTime()
{
    stopLooping();
    if (const Cut found(_trimTrack, globals().getCurrentTime().value); found != _cut) {
        _cut = found;
        _outTime = _inTime = 0;
        globals().setPrecisionTrimmerClipsAndPostFrom(this, _cut.out(), _cut.following());
    }
    showOffsets();
    resetButtons();
    _previewRefresh.StartOnce(0, [this] { refreshPreviews(); });
}

void PrecisionTrimController::goToCut(std::optional<int64_t> time)
{
    if (time)
        globals().setCurrentTime(Ticks(*time), this);
    seekToNewTime();
}

void PrecisionTrimController::refreshPreviews()
{
    const auto showControls = [](const PrecisionTrimView::Side& side, bool show) {
        side.preview->setHidden(!show);
        side.timeLabel->setHidden(!show);
    };

    if (_cut.out())
        showStill(*_outPlayerController, *_outStill, _cut.out(), _cut.outPoint());
    if (_cut.in())
        showStill(*_inPlayerController, *_inStill, _cut.in(), _cut.inPoint());

    showControls(_controls->out, bool(_cut.out()));
    showControls(_controls->in, bool(_cut.in()));
    if (!_cut.in())
        select(Out);
    else if (!_cut.out())
        select(In);
}

/// A template's source is the movie that the renderer would make of it, with its drop zones filled.
void PrecisionTrimController::showStill(PlayerController& player, TemplateStill& still, const ClipHandle& clip,
                                        int64_t sourceTime)
{
    const MediaHandle media = clip->GetMedia(0);
    if (!media)
        return;
    if (clip->IsIMG())
        return still.show(clip, sourceTime);

    still.hide();
    player.switchToMedia(media);
    player.seek(Ticks(sourceTime));
}

// Choosing a side

void PrecisionTrimController::playerTapGesture(UI::TapGesture& gesture)
{
    if (gesture.view()->isDescendantOf(*_controls->out.preview))
        select(Out);
    else if (gesture.view()->isDescendantOf(*_controls->in.preview))
        select(In);
}

void PrecisionTrimController::selectBoth()
{
    if (_cut.out() && _cut.in())
        select(Both);
}

void PrecisionTrimController::select(PrecisionTrimSelection selection)
{
    _currSelected = selection;
    globals().editor()->setIsLeftTrimBracket(selection != In, selection != Out);
    _controls->out.selectionFrame->setHidden(selection == In);
    _controls->in.selectionFrame->setHidden(selection == Out);
    _controls->selectBothButton->setSelected(selection == Both);
    resetButtons();
}

void PrecisionTrimController::resetButtons()
{
    _controls->previousCut->setEnabled(bool(_cut.out()));
    _controls->nextCut->setEnabled(bool(_cut.in()));
    _controls->selectBothButton->setHidden(!_cut.out() || !_cut.in());

    const bool isOutSpent = _cut.out() && _cut.room(Out, tdLater) < kFrameTicks;
    const bool isInSpent = _cut.in() && _cut.room(In, tdEarlier) < kFrameTicks;
    _controls->out.noMeat->setHidden(!isOutSpent);
    _controls->in.noMeat->setHidden(!isInSpent);

    const int64_t back = _cut.room(_currSelected, tdEarlier);
    const int64_t forward = _cut.room(_currSelected, tdLater);
    const PrecisionTrimmerState state{
        .canTrimTenFrameBack = back >= kTenFrames,
        .canTrimOneFrameBack = back >= kFrameTicks,
        .canTrimOneFrameForward = forward >= kFrameTicks,
        .canTrimTenFrameForward = forward >= kTenFrames,
        .canRollTrim = !globals().isPhone() && !isOutSpent && !isInSpent,
    };
    globals().postPrecisionTrimmerStateChange(this, state);
}

// Steps

void PrecisionTrimController::backOneFrame()
{
    performTrimOnSelected(tdEarlier, kFrameTicks);
}

void PrecisionTrimController::forwardOneFrame()
{
    performTrimOnSelected(tdLater, kFrameTicks);
}

void PrecisionTrimController::backTenFrames()
{
    performTrimOnSelected(tdEarlier, kTenFrames);
}

void PrecisionTrimController::forwardTenFrames()
{
    performTrimOnSelected(tdLater, kTenFrames);
}

void PrecisionTrimController::performTrimOnSelected(TrimDirection direction, int64_t amount)
{
    stopLooping();
    if (_cut.room(_currSelected, direction) < amount)
        return;

    const ClipHandle clip = _cut.in() ? _cut.in() : _cut.out();
    globals().getTimeline()->BeginTransaction("", globals().getCurrentTime(), clip);
    if (!_cut.trim(_currSelected, direction, amount)) {
        globals().abortTransaction();
        return;
    }

    // The storyline follows the cut without scrolling, until the update has come round.
    globals().setIsPrecisionEditorNotAnimated(true);
    globals().postUpdateTimeline(this, tuTrimTail, _trimTrack, clip);
    globals().setCurrentTime(Ticks(_cut.time()), this);
    globals().commitTransaction(globals().getCurrentTime(), clip);
    if (!globals().getTimeline()->GetStorageError().empty())
        return;

    const int64_t offset = direction == tdLater ? amount : -amount;
    _outTime += _currSelected != In ? offset : 0;
    _inTime += _currSelected != Out ? offset : 0;
    showOffsets();
}

void PrecisionTrimController::observeUpdateTimeline(Sender sender)
{
    if (sender != this)
        return;
    seekToNewTime();
    globals().setIsPrecisionEditorNotAnimated(false);
}

void PrecisionTrimController::showOffsets()
{
    _controls->out.timeLabel->setTitle(QString::asprintf("%+d", int(_outTime / kFrameTicks)));
    _controls->in.timeLabel->setTitle(QString::asprintf("%+d", int(_inTime / kFrameTicks)));
}
