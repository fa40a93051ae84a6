#include "app/preview/PlayerOverlayController.h"

#include "app/globals/Panels.h"
#include "model/library/IAsset.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/StillImage.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGesture.h"

namespace {

constexpr double kFadeSeconds = 0.3;
constexpr AV::PixelSize kArtworkPixels{400, 400};

} // namespace

PlayerOverlayController::PlayerOverlayController(UI::Callback<UI::PanGesture&> ovPanGesture, Base::Queue& queue)
    : _ovPanGesture(std::move(ovPanGesture))
    , _queue(queue)
{
}

void PlayerOverlayController::loadView()
{
    setView(std::make_shared<UI::View>());
    view()->setObjectName("playerOverlay");
    view()->setAlpha(0);
    view()->addGesture<UI::PanGesture>(this, [this](UI::PanGesture& pan) { _ovPanGesture(pan); });

    _songView = view()->add();
    _songView->setInteractive(false);
    _songArtwork = _songView->add<UI::ImageView>();
    _songArtwork->setContentMode(UI::ContentMode::AspectFit);
    _songTitle = addLabel(*_songView, {}, {}, 21, Qt::AlignLeft);
    _songArtist = addLabel(*_songView, {}, {}, 16, Qt::AlignLeft);
    _songAlbum = addLabel(*_songView, {}, {}, 16, Qt::AlignLeft);
    clearAsset();
}

void PlayerOverlayController::setFrame(const QRectF& frame)
{
    view()->setFrame(frame);
    _songView->setFrame(view()->bounds());

    const double side = std::round(frame.height() * 0.45);
    const QRectF artwork(std::round(frame.width() * 0.1), std::round(frame.height() * 0.18), side, side);
    const double left = artwork.right() + 20;
    const auto line = [&](double offset) {
        return QRectF(left, artwork.center().y() + offset, frame.width() - left - 16, 26);
    };
    _songArtwork->setFrame(artwork);
    _songTitle->setFrame(line(-40));
    _songArtist->setFrame(line(-10));
    _songAlbum->setFrame(line(12));
}

void PlayerOverlayController::setAsset(const AssetHandle& asset)
{
    if (!asset)
        return;

    const bool isSong = asset->GetAssetType() == LibraryModel::atAudio;
    view()->setInteractive(true);
    _songView->setHidden(!isSong);
    if (!isSong)
        return;
    _songTitle->setText(QString::fromStdString(asset->GetTitle()));
    _songArtist->setText(QString::fromStdString(asset->GetKeyValue("Artist")));
    _songAlbum->setText(QString::fromStdString(asset->GetKeyValue("Album")));
    setAlbumArtwork(asset->GetURL());
}

void PlayerOverlayController::clearAsset()
{
    _asset.Invalidate();
    view()->setInteractive(false);
    _songView->setHidden(true);
}

void PlayerOverlayController::fadeTo(double alpha, bool animated)
{
    if (view()->alpha() != alpha)
        UI::animate(animated ? kFadeSeconds : 0, [&] { view()->setAlpha(alpha); });
}

void PlayerOverlayController::setAlbumArtwork(const std::string& url)
{
    _songArtwork->setImage(UI::Image::named("audioicon.png"));
    _asset.Invalidate();
    const auto show = _asset.Guard([this](const QImage& cover) { _songArtwork->setImage(UI::Image(cover)); });
    _queue.Async([url, show] {
        const AV::Bitmap cover = AV::DecodeImage(AV::ReadCoverArt(url), kArtworkPixels);
        if (!cover.IsEmpty()) {
            const QImage image(cover.Pixels(), cover.Width(), cover.Height(), QImage::Format_ARGB32_Premultiplied);
            Base::MainQueue().Async(std::bind_front(show, image.copy()));
        }
    });
}
