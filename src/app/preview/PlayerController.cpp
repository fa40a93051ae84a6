// The player's life, its clock and its transport.

#include "app/preview/PlayerController.h"

#include "app/globals/IEditor.h"
#include "app/globals/KivGlobals.h"
#include "app/preview/PlayerView.h"
#include "model/timeline/IClip.h"
#include "model/timeline/IMedia.h"
#include "model/timeline/ITimeline.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "platform/ui/Spinner.h"
#include "render/IPlayer.h"

using TimelineModel::TimeUtilities;

namespace {

constexpr int64_t kFrameTicks = 20;
constexpr int32_t kTimescale = 600;
constexpr int kMostTicksAtTheEnd = 10;

/// While scrubbing or playing, a longer jump than this goes to a key frame first.
constexpr int64_t kFarthestExactSeek = 300;

} // namespace

PlayerController::PlayerController(PlayerControllerDelegate* delegate, bool isPrimary)
    : _delegate(delegate)
    , _isPrimary(isPrimary)
    , _compPlayer(isPrimary ? globals().getRMPlayer() : nullptr)
{
    if (!_isPrimary)
        return;

    _compPlayer->SetPlayerActivityCallback([this](bool isBusy) { isBusy ? startActivity() : stopActivity(); });
    _compPlayer->SetFrameFinishedCallback([] { globals().editor()->updateTransformOverlay(); });
    globals().addUpdateTimelineObserver(this, &PlayerController::observeUpdateTimeline);
    globals().addCurrentTimeObserver(this, &PlayerController::observeUpdateCurrentTime);
    globals().addCombinedObserver(this, [this](Sender sender) {
        observeUpdateTimeline();
        observeUpdateCurrentTime(sender);
    });
}

PlayerController::~PlayerController()
{
    _delegate = nullptr;
    prepareToRelease();
}

void PlayerController::prepareToRelease()
{
    if (_playerState == psReleased)
        return;
    if (isViewLoaded()) {
        switchToNone();
        releasePlayer();
        releaseIMGPlayer();
        view()->removeFromSuperview();
    }
    setPlayerState(psReleased);
    _delegate = nullptr;
    if (_isPrimary) {
        _compPlayer->SetPlayerActivityCallback({});
        _compPlayer->SetFrameFinishedCallback({});
    }
}

void PlayerController::setPlayerMode(PlayerMode mode)
{
    _playerMode = mode;
    if (_delegate)
        _delegate->playerUpdateMode(mode);
}

void PlayerController::setPlayerState(PlayerState state)
{
    if (std::exchange(_playerState, state) == state)
        return;
    if (_delegate)
        _delegate->playerUpdateState(state);
    if (_isPrimary)
        _compPlayer->SetIsPlaying(state == psPlaying);
}

// The clock

void PlayerController::updateFromPlayer()
{
    if (_playerMode == pmNone || isPreparing())
        return;
    if (_playerState == psPlaying && !_player->IsPlaying())
        pause();

    const int64_t ticks = _player->CurrentTime().Rescaled(kTimescale, Base::Rounding::TowardsZero).value;
    _playerTime = TimeUtilities::SnapTimeToStep({std::max<int64_t>(ticks, 0)}, kFrameTicks);

    _sameTimeCount = _playerState == psPlaying && _playerTime == getDuration() ? _sameTimeCount + 1 : 0;
    if (_sameTimeCount > kMostTicksAtTheEnd)
        pause();

    if (std::exchange(_lastTime, _playerTime) != _playerTime)
        publishTime();
}

void PlayerController::publishTime()
{
    if (_delegate)
        _delegate->playerUpdateTime(_playerTime);

    if (_playerMode != pmTimeline && _viewType == pvtIMG) {
        _compPlayer->SetCurrentTime(_playerTime);
        _compPlayer->RenderSample();
    }
    if (_playerMode != pmTimeline || _playerState != psPlaying)
        return;

    globals().setCurrentTime(_playerTime, this);
    showProjectAt(globals().getCurrentTime());
    if (_markOutTime.value != 0 && _playerTime.value >= _markOutTime.value)
        _useLoopPlay ? seek(_markInTime) : pause();
}

void PlayerController::observeUpdateCurrentTime(const QObject* sender)
{
    if (_playerMode != pmTimeline || isPreparing())
        return;

    followScrubbing();
    // A tick has drawn its own frame already.
    if (sender != this || _playerState != psPlaying)
        showProjectAt(globals().getCurrentTime());
    if (sender != this)
        seekToProjectTime(globals().getCurrentTime());
}

void PlayerController::followScrubbing()
{
    if (globals().isScrubbing() && _playerState == psPlaying) {
        setPlayerState(psScrubbing);
        _player->Pause();
    } else if (!globals().isScrubbing() && _playerState == psScrubbing) {
        setPlayerState(psPlaying);
        _player->Play();
    }
}

void PlayerController::seekToProjectTime(Time time)
{
    const bool isHurried = globals().isScrubbing() || _playerState == psPlaying;
    const bool isFar = std::abs(time.value - getCurrentTime()) > kFarthestExactSeek;
    _playerTime = time;
    _player->Seek({time.value, kTimescale},
                  isHurried && isFar ? AV::SeekTolerance::Tolerant : AV::SeekTolerance::Exact);
}

// Transport

void PlayerController::play()
{
    if (_playerState == psPlaying || _playerState == psScrubbing || _viewType == pvtPhoto || _playerMode == pmNone)
        return;
    _needsPlay = isPreparing();
    if (_needsPlay)
        return;

    _sameTimeCount = 0;
    _lastTime.reset();
    if (_markInTime.value != 0 && (_playerTime.value < _markInTime.value || _useLoopPlay))
        seek(_markInTime);
    else if (_markInTime.value == 0 && _playerTime.value >= getDuration().value - kFrameTicks)
        seek({});
    setPlayerState(psPlaying);
    _player->Play();
}

void PlayerController::pause()
{
    _needsPlay = false;
    if (_playerState != psPlaying && _playerState != psScrubbing)
        return;
    _player->Pause();
    setPlayerState(psReady);
    globals().setCurrentTime(globals().getCurrentTime(), this);
}

void PlayerController::seek(Time time)
{
    if (isPreparing()) {
        _delayedSeekTime = time;
    } else if (_playerItem && _viewType != pvtPhoto && _playerMode != pmNone) {
        _player->Seek({time.value, kTimescale});
        _playerTime = TimeUtilities::SnapTimeToStep({getCurrentTime()}, kFrameTicks);
    }
}

void PlayerController::reseek()
{
    _lastTime.reset();
    seek(isPreparing() ? _delayedSeekTime.value_or(_playerTime) : _playerTime);
}

PlayerController::Time PlayerController::getDuration() const
{
    if (_playerMode == pmTimeline)
        return globals().getTimeline()->GetTimelineDuration();
    if (_playerMedia)
        return _playerMedia->GetDuration();
    if (_playerClip)
        return _playerClip->GetDuration();
    return {_playerItem ? _playerItem->Duration().Rescaled(kTimescale).value : 0};
}

int64_t PlayerController::getCurrentTime() const
{
    return _player ? _player->CurrentTime().Rescaled(kTimescale).value : 0;
}

void PlayerController::sliderChanged(float fraction)
{
    if (_playerMode == pmTimeline && _isFullscreen)
        globals().setCurrentTime(TimeUtilities::PercentOfTime(getDuration(), fraction, TimelineModel::tc30), nullptr);
    else if (_playerMode == pmAsset)
        seek({int64_t(fraction * float(getDuration().value))});
}
