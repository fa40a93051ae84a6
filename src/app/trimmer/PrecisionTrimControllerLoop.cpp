#include "app/globals/KivGlobals.h"
#include "app/trimmer/PrecisionTrimController.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Ticks.h"
#include "platform/ui/Animation.h"

using namespace TimelineModel;

namespace {

constexpr double kFadeSeconds = 0.15;

} // namespace

void PrecisionTrimController::loopPlayPressed()
{
    if (_loop == Loop::Off)
        startLooping();
    else
        stopLooping();
}

/// The loop plays in place of the in clip's still or, without one, of the out clip's.
void PrecisionTrimController::startLooping()
{
    _loop = Loop::Starting;
    globals().editor()->hideTrimBrackets();
    UI::animate(kFadeSeconds, [this] {
        (_cut.in() ? _controls->out : _controls->in).preview->setAlpha(0);
        _controls->setControlsAlpha(0);
    });
    _loopFade.StartOnce(kFadeSeconds, [this] { borrowPlayer(); });
}

void PrecisionTrimController::borrowPlayer()
{
    // The trimmer may be sliding out by now.
    if (!globals().isPrecisionEditor())
        return;

    _loop = Loop::Running;
    _controls->loopPlay->setSelected(true);
    (_cut.in() ? _inPlayerController : _outPlayerController)->view()->setHidden(true);

    UI::View& host = *(_cut.in() ? _controls->in : _controls->out).preview;
    _compPlayerController = globals().editor()->getCompPlayerController();
    PlayerController& player = *_compPlayerController;
    player.view()->setFrame(host.bounds());
    host.addSubview(player.view());
    player.parentViewResize();

    const Cut::Range range = _cut.loopRange(globals().getTimeline()->GetTimelineDuration().value);
    player.setMarkIn(Ticks(range.markIn));
    player.setMarkOut(Ticks(range.markOut));
    player.setUseLoopPlay(true);
    player.seek(Ticks(range.markIn));
    player.play();
}

void PrecisionTrimController::stopLooping()
{
    if (std::exchange(_loop, Loop::Off) == Loop::Off)
        return;

    if (globals().isPrecisionEditor())
        globals().editor()->showTrimBrackets();
    _controls->loopPlay->setSelected(false);
    returnPlayer();
    _outPlayerController->view()->setHidden(false);
    _inPlayerController->view()->setHidden(false);

    UI::animate(kFadeSeconds, [this] {
        _controls->out.preview->setAlpha(1);
        _controls->in.preview->setAlpha(1);
        _controls->setControlsAlpha(1);
    });
    // Playing has taken the current time away from the cut.
    _loopFade.StartOnce(kFadeSeconds,
                        [this] { goToCut(_cut.in() || _cut.out() ? std::optional(_cut.time()) : std::nullopt); });
}

void PrecisionTrimController::returnPlayer()
{
    PlayerController* player = std::exchange(_compPlayerController, nullptr);
    if (!player)
        return;

    player->pause();
    player->setUseLoopPlay(false);
    player->setMarkOut({});
    player->setMarkIn({});
    globals().editor()->reattachPlayerController();
}
