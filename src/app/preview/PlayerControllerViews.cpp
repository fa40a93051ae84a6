#include "app/preview/PlayerController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "app/preview/EAGLView.h"
#include "app/preview/PlayerOverlayController.h"
#include "model/timeline/IClip.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "model/timeline/Ticks.h"
#include "platform/media/Player.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "render/IPlayer.h"

namespace {

constexpr QSize kFrameSize(1280, 720);
constexpr double kFrameAspect = 16.0 / 9;
constexpr double kBadgeAlpha = 0.4;

} // namespace

void PlayerController::loadView()
{
    setView(std::make_shared<UI::View>());
    view()->setFlexibility(UI::View::FlexibleSize);
    _photoView = view()->add<PlayerView>(nullptr);
    createPlayer();
    _activityIndicator = view()->add<UI::Spinner>(QRectF(0, 0, 37, 37));
    _activityIndicator->setInteractive(false);
    createBadge();

    const auto forwardPan = [this](UI::PanGesture& pan) {
        if (_delegate)
            _delegate->playerPanGesture(pan);
    };
    _overlayController =
        std::make_shared<PlayerOverlayController>(UI::Callback<UI::PanGesture&>{this, forwardPan}, _playerQueue);
    view()->addSubview(_overlayController->view());
    show(pvtNone);
}

void PlayerController::createPlayer()
{
    _playerView = view()->add<PlayerView>(_delegate);
    _playerView->setObjectName("playerView");
    _player = std::make_unique<AV::Player>(globals().factory().speaker());
    _player->SetPictureHandler(std::bind_front(&PlayerController::showPicture, this));
    _player->SetItemHandler([this] { currentItemDidChange(); });
    _player->AddPeriodicObserver({20, 600}, [this](Base::MediaTime) { updateFromPlayer(); });
}

void PlayerController::releasePlayer()
{
    _player.reset();
    releaseItem();
    _playerView->setDelegate(nullptr);
}

void PlayerController::createBadge()
{
    _needRenderIcon = view()->add<UI::ImageView>(UI::Image::named("renderbutton.png"));
    _needRenderLabel = view()->add<UI::Label>(QRectF(), localized("NEEDS_RENDER"));
    _needRenderLabel->setFont(KivGlobals::interfaceFont(14));
    _needRenderLabel->setTextColor(Qt::white);
    _needRenderIcon->setAlpha(kBadgeAlpha);
    _needRenderLabel->setAlpha(kBadgeAlpha);
}

void PlayerController::createIMGPlayer()
{
    if (_compView || !_isPrimary || _playerState == psReleased)
        return;

    const QSize pixels(kFrameSize.width() / globals().playerDivisor(), kFrameSize.height() / globals().playerDivisor());
    _compView = std::make_shared<EAGLView>(_delegate, pixels);
    _compView->setObjectName("liveView");
    _compView->setFrame(_frameRect);
    _compView->setHidden(_viewType != pvtIMG);
    view()->insertSubviewAbove(_compView, *_playerView);
    _compPlayer->Initialize(_compView->layer(), pixels.width(), pixels.height(), 1.0, 30.0, globals().getTimeline());
}

void PlayerController::releaseIMGPlayer()
{
    if (!_compView)
        return;
    _compPlayer->Shutdown();
    _compView->setDelegate(nullptr);
    std::exchange(_compView, nullptr)->removeFromSuperview();
}

void PlayerController::viewWillAppear()
{
    createIMGPlayer();
    switchToTimeline();
}

void PlayerController::viewDidDisappear()
{
    switchToNone();
    releaseIMGPlayer();
}

/// Live frames have the same pixels at any size of the view, so the live player and its scene stay as they are.
void PlayerController::parentViewResize()
{
    const QRectF bounds = view()->bounds();
    if (_playerState == psReleased || bounds.isEmpty())
        return;

    const bool hasFrameShape = std::abs(bounds.width() / bounds.height() - kFrameAspect) <= 0.01;
    _frameRect = hasFrameShape ? bounds : UI::placeContent(kFrameSize, bounds, UI::ContentMode::AspectFit);
    for (const auto& picture : std::initializer_list<std::shared_ptr<UI::View>>{_photoView, _playerView, _compView}) {
        if (picture)
            picture->setFrame(_frameRect);
    }
    _overlayController->setFrame(_frameRect);
    _activityIndicator->setCenter(bounds.center());

    const QSize badge(globals().buttonWidth() / 2, globals().buttonHeight() / 2);
    const double top = bounds.height() - badge.height() - 4;
    _needRenderIcon->setFrame({QPointF(4, top), badge});
    _needRenderLabel->setFrame(QRectF(4 + badge.width(), top, bounds.width() - badge.width() - 4, badge.height()));
}

void PlayerController::show(PlayerViewType viewType)
{
    // Until its first frame comes, the live view goes on with the picture before it.
    if (_compView && viewType == pvtIMG && _viewType != pvtIMG)
        _compView->setPicture(_viewType == pvtPlayer ? _playerView->picture() : QImage());

    _viewType = viewType;
    _playerView->setHidden(viewType != pvtPlayer);
    _photoView->setHidden(viewType != pvtPhoto);
    if (_compView)
        _compView->setHidden(viewType != pvtIMG);
    _needRenderIcon->setHidden(viewType != pvtIMG || _playerMode != pmTimeline);
    _needRenderLabel->setHidden(_needRenderIcon->isHidden());
    if (_delegate)
        _delegate->playerUpdateViewType(viewType);
}

void PlayerController::showProjectAt(Time time)
{
    _compPlayer->SetCurrentTime(time);
    const PlayerViewType viewType = _compPlayer->IsCurrentTimeIMG() ? pvtIMG : pvtPlayer;
    if (viewType != _viewType)
        show(viewType);
    if (viewType == pvtIMG)
        _compPlayer->RenderSample();
}

void PlayerController::showPicture(const std::shared_ptr<const AV::Bitmap>& picture, Base::MediaTime time)
{
    // The black that stands in for a title that is drawn live would flash up before the title does, or after it
    // when its picture comes late. So it is judged by its own time, not by the time that playing has reached.
    if (_playerMode == pmTimeline && picture) {
        const Time pictureTime = TimelineModel::Ticks(time.Rescaled(TimelineModel::kTicksPerSecond).value);
        const ClipHandle clip = globals().getTimeline()->GetTrack(0)->GetClipAtTime(pictureTime);
        if (clip && clip->IsIMG() && !clip->IsRendered())
            return;
    }
    _playerView->showBitmap(picture);
}

void PlayerController::showFullscreenControls()
{
    _isFullscreen = true;
    if (_playerMode == pmTimeline) {
        _overlayController->clearAsset();
        _overlayController->showOverlayAnimated(true);
    }
}

void PlayerController::hideFullscreenControls()
{
    _isFullscreen = false;
    if (_playerMode == pmTimeline)
        _overlayController->hideOverlayAnimated(true);
}

void PlayerController::startActivity()
{
    if (_activityIndicator)
        _activityIndicator->startAnimating();
}

void PlayerController::stopActivity()
{
    if (_activityIndicator)
        _activityIndicator->stopAnimating();
}
