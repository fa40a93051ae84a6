#pragma once

#include "app/globals/Handles.h"
#include "app/preview/PlayerControllerDelegate.h"
#include "base/Lifetime.h"
#include "base/MediaTime.h"
#include "base/Queue.h"
#include "base/Timer.h"
#include "platform/ui/ViewController.h"

class EAGLView;
class PlayerOverlayController;
class PlayerView;

namespace AV {
class Bitmap;
class Player;
class PlayerItem;
} // namespace AV
namespace RenderModel {
class IPlayer;
}
namespace UI {
class ImageView;
class Label;
class Spinner;
} // namespace UI

/// Shows the project, one clip's source or one library asset: through the media player, drawn live by the title
/// engine, or as a photo. While the project plays, this owns the current time; while it is paused, it follows it.
///
/// Only the primary player follows the project and drives the live title player. Others show media.
class PlayerController : public UI::ViewController {
public:
    using Time = TimelineModel::Time;

    /// The delegate outlives the player, or calls `prepareToRelease` first.
    PlayerController(PlayerControllerDelegate* delegate, bool isPrimary);
    ~PlayerController() override;

    /// Lets go of everything that it shows. The delegate hears nothing afterwards.
    void prepareToRelease();

    bool isPrimary() const { return _isPrimary; }
    PlayerMode playerMode() const { return _playerMode; }
    PlayerViewType viewType() const { return _viewType; }
    PlayerState playerState() const { return _playerState; }

    // Sources. Choosing the one on show does nothing.

    void switchToNone();
    void switchToTimeline();
    void switchToMedia(const MediaHandle& media);
    void switchToAsset(const AssetHandle& asset);
    AssetHandle getCurrentAsset() const { return _playerAsset; }

    // Transport

    void play();
    void pause();
    /// Kept for the new item while one is being prepared.
    void seek(Time time);
    void reseek();
    /// A value of 0 is no mark. The mark-out counts only for the project.
    void setMarkIn(Time time) { _markInTime = time; }
    void setMarkOut(Time time) { _markOutTime = time; }
    bool useLoopPlay() const { return _useLoopPlay; }
    void setUseLoopPlay(bool loops) { _useLoopPlay = loops; }
    Time getDuration() const;
    /// In ticks, not snapped.
    int64_t getCurrentTime() const;
    void sliderChanged(float fraction);

    // Views

    /// To be called after the view's size has changed.
    void parentViewResize();
    /// The 16:9 picture within the view.
    QRectF frameRect() const { return _frameRect; }
    void showFullscreenControls();
    void hideFullscreenControls();
    void startActivity();
    void stopActivity();
    void createIMGPlayer();
    void releaseIMGPlayer();

    void viewWillAppear() override;
    void viewDidDisappear() override;

protected:
    void loadView() override;

private:
    // PlayerControllerViews.cpp
    void createPlayer();
    void releasePlayer();
    void createBadge();

    void show(PlayerViewType viewType);
    void showProjectAt(Time time);
    /// `time` is where the picture begins in the item.
    void showPicture(const std::shared_ptr<const AV::Bitmap>& picture, Base::MediaTime time);

    // PlayerController.cpp: the clock
    void setPlayerMode(PlayerMode mode);
    void setPlayerState(PlayerState state);
    bool isPreparing() const { return _playerState == psBuilding || _playerState == psWaitingForItem; }
    void updateFromPlayer();
    void publishTime();
    void observeUpdateCurrentTime(const QObject* sender);
    void followScrubbing();
    void seekToProjectTime(Time time);

    // PlayerControllerSources.cpp
    void clearData();
    void observeUpdateTimeline();
    void doAnotherUpdate();
    void buildProjectItem();

    void showTemplate(const AssetHandle& asset);
    void showPhoto();
    std::function<void(std::shared_ptr<AV::PlayerItem>)> itemCompletion();
    void releaseItem();
    void replaceItem(std::shared_ptr<AV::PlayerItem> item);
    void currentItemDidChange();

    PlayerControllerDelegate* _delegate;
    const bool _isPrimary;
    PlayerMode _playerMode = pmNone;
    PlayerViewType _viewType = pvtNone;
    PlayerState _playerState = psReady;

    Time _playerTime;
    std::optional<Time> _lastTime; ///< Empty makes the next tick publish.
    int _sameTimeCount = 0;
    std::optional<Time> _delayedSeekTime;
    bool _needsPlay = false;
    Time _markInTime;
    Time _markOutTime;
    bool _useLoopPlay = false;

    MediaHandle _playerMedia;
    AssetHandle _playerAsset;
    ClipHandle _playerClip; ///< Made to show a template; on no track.
    std::shared_ptr<AV::PlayerItem> _playerItem;
    std::unique_ptr<AV::Player> _player;
    const std::shared_ptr<RenderModel::IPlayer> _compPlayer;

    std::shared_ptr<PlayerView> _photoView;
    std::shared_ptr<PlayerView> _playerView;
    std::shared_ptr<EAGLView> _compView;
    std::shared_ptr<UI::Spinner> _activityIndicator;
    std::shared_ptr<UI::ImageView> _needRenderIcon;
    std::shared_ptr<UI::Label> _needRenderLabel;
    std::shared_ptr<PlayerOverlayController> _overlayController;
    QRectF _frameRect;
    bool _isFullscreen = false;

    Base::Timer _retryTimer;
    Base::Lifetime _request;                                  ///< Of the latest item asked for.
    Base::SerialQueue _playerQueue{"com.veskor.playerQueue"}; ///< Decodes photos and covers.
};
