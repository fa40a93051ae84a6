// What the player shows. An answer that does not belong to the latest request is dropped.

#include "app/preview/PlayerController.h"

#include "app/globals/KivGlobals.h"
#include "app/preview/PlayerOverlayController.h"
#include "app/preview/PlayerView.h"
#include "base/Log.h"
#include "model/library/IAsset.h"
#include "model/timeline/IClip.h"
#include "model/timeline/IMedia.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "platform/library/PhotoLibrary.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "render/IPlayer.h"
#include "render/composition/CompositionServices.h"

using namespace LibraryModel;

namespace {

constexpr double kRetrySeconds = 0.25;

} // namespace

void PlayerController::clearData()
{
    view();
    pause();
    _request.Invalidate();
    _retryTimer.Stop();
    _overlayController->hideOverlayAnimated(true);
    _overlayController->clearAsset();
    if (_isPrimary)
        _compPlayer->ClearSpecificClip();

    _playerMedia.reset();
    _playerClip.reset();
    _playerAsset.reset();
    _markInTime = _markOutTime = _playerTime = {};
    _lastTime.reset();
    _delayedSeekTime.reset();
    _playerView->setBackgroundColor(Qt::black);
}

void PlayerController::switchToNone()
{
    if (_playerMode == pmNone)
        return;
    clearData();
    show(pvtNone);
    setPlayerMode(pmNone);
    stopActivity();

    // An item that nobody sees need not hold its decoders and files.
    releaseItem();
    _player->ReplaceItem(nullptr);
}

void PlayerController::switchToTimeline()
{
    if (_playerMode == pmTimeline || !_isPrimary || _playerState == psReleased)
        return;
    clearData();
    show(pvtPlayer);
    setPlayerState(psBuilding);
    setPlayerMode(pmTimeline);
    doAnotherUpdate();
}

void PlayerController::switchToMedia(const MediaHandle& media)
{
    if ((_playerMode == pmMedia && _playerMedia == media) || _playerState == psReleased)
        return;
    clearData();
    show(pvtPlayer);
    startActivity();
    _playerMedia = media;
    setPlayerState(psBuilding);
    setPlayerMode(pmMedia);

    if (_isPrimary && media->GetAsset()->IsIMG() && !media->IsRendered())
        showTemplate(media->GetAsset());
    else
        PI_CreateIOSSingleMediaCompositionForPlayback(media, itemCompletion());
}

void PlayerController::switchToAsset(const AssetHandle& asset)
{
    if (_playerMode == pmNone || (_playerMode == pmAsset && _playerAsset == asset))
        return;

    const AssetType type = asset->GetAssetType();
    const bool goesOnPlaying = _playerState == psPlaying && _playerMode == pmAsset && type != atPhoto;
    clearData();
    _needsPlay = goesOnPlaying || type == atVTransition;
    startActivity();
    _playerAsset = asset;
    setPlayerState(psBuilding);
    setPlayerMode(pmAsset);
    _playerView->setBackgroundColor(type == atAudio ? Qt::transparent : Qt::black);
    _overlayController->setAsset(asset);
    _overlayController->showOverlayAnimated(true);

    if (asset->IsIMG()) {
        showTemplate(asset);
    } else if (type == atPhoto) {
        showPhoto();
    } else {
        show(pvtPlayer);
        replaceItem(std::make_shared<AV::PlayerItem>(asset->GetURL()));
    }
}

void PlayerController::showTemplate(const AssetHandle& asset)
{
    _playerClip = globals().getTimeline()->GetTrack(0)->CreateClip(asset);
    _compPlayer->SetSpecificClip(_playerClip);
    show(pvtIMG);
    PI_CreateIOSBlankMediaCompositionForPlayback(_playerClip->GetDuration(), itemCompletion());
}

void PlayerController::showPhoto()
{
    const auto didDecode = _request.Guard([this](const std::shared_ptr<const AV::Bitmap>& photo) {
        _photoView->showBitmap(photo);
        show(pvtPhoto);
        setPlayerState(psReady);
        stopActivity();
    });
    _playerQueue.Async([url = _playerAsset->GetURL(), didDecode] {
        const auto [item, error] = Platform::AssetForURL(url);
        if (error)
            PI_LOG(AREA_UICOMPOSITION, LOG_ERROR, "PlayerController photoView failure %s", error->description.c_str());
        const auto photo = item ? std::make_shared<const AV::Bitmap>(item->FullScreenImage()) : nullptr;
        Base::MainQueue().Async(std::bind_front(didDecode, photo));
    });
}

// The project

void PlayerController::observeUpdateTimeline()
{
    if (globals().getUpdateType() != tuRotation)
        doAnotherUpdate();
}

/// In another mode there is nothing to keep up: the way back to the project builds it anew.
void PlayerController::doAnotherUpdate()
{
    if (_playerMode != pmTimeline)
        return;
    if (globals().isDragging())
        return _retryTimer.StartOnce(kRetrySeconds, [this] { doAnotherUpdate(); });

    if (!isPreparing())
        pause();
    startActivity();
    setPlayerState(psBuilding);
    // Several updates of one event make one build.
    _request.Invalidate();
    _retryTimer.StartOnce(0, [this] { buildProjectItem(); });
}

void PlayerController::buildProjectItem()
{
    const TimelineHandle timeline = globals().getTimeline();
    if (timeline->GetTimelineDuration().value == 0)
        replaceItem(nullptr);
    else
        PI_CreateIOSCompositionForPlayback(timeline, {}, timeline->GetTimelineDuration(), itemCompletion());
}

// Items

PlayerItemCompletion PlayerController::itemCompletion()
{
    return _request.Guard(std::bind_front(&PlayerController::replaceItem, this));
}

void PlayerController::releaseItem()
{
    PI_ReleaseIOSCompositionForPlayback(std::exchange(_playerItem, nullptr));
}

void PlayerController::replaceItem(std::shared_ptr<AV::PlayerItem> item)
{
    releaseItem();
    _playerItem = std::move(item);
    setPlayerState(psWaitingForItem);
    _player->ReplaceItem(_playerItem);

    // Going to the right place at once keeps the item's first picture from flashing up.
    const Time start = _playerMode == pmTimeline ? globals().getCurrentTime() : _delayedSeekTime.value_or(Time());
    _player->Seek({start.value, 600});
}

void PlayerController::currentItemDidChange()
{
    if (_playerState != psWaitingForItem || _playerMode == pmNone)
        return;
    setPlayerState(psReady);
    PI_LOG(AREA_UICOMPOSITION, LOG_DETAIL, "Player readyToPlay");
    stopActivity();
    if (_playerMode == pmTimeline || _playerClip)
        _compPlayer->ForceRebuild();

    _lastTime.reset();
    const std::optional<Time> delayedSeekTime = std::exchange(_delayedSeekTime, std::nullopt);
    if (_playerMode == pmTimeline)
        observeUpdateCurrentTime(nullptr);
    else
        seek(delayedSeekTime.value_or(Time()));
    if (_needsPlay)
        play();
}
