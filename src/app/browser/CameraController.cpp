#include "app/browser/CameraController.h"

#include "app/browser/AlbumStyle.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "base/Clock.h"
#include "base/Container.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "platform/ui/Screen.h"

#include <QImage>
#include <QUuid>

namespace {

constexpr double kLongestMovieSeconds = 7200;
constexpr double kBarHeight = 88;
constexpr double kShutterSide = 64;
constexpr QSizeF kModeButtonSize(56, 44);

} // namespace

CameraController::CameraController(AV::CameraDevice device, Mode mode, UI::Callback<Outcome> finished)
    : _device(std::move(device))
    , _finished(std::move(finished))
    , _moviePath(Base::JoinPath(Base::Container::Temporary(),
                                QUuid::createUuid().toString(QUuid::Id128).toStdString() + ".mov"))
    , _mode(mode)
{
}

void CameraController::loadView()
{
    const QRectF page = UI::Screen::bounds();
    setView(std::make_shared<UI::View>(page));
    view()->setBackgroundColor(Qt::black);
    _liveView = view()->add<UI::PictureView>(page.adjusted(0, 0, 0, -kBarHeight));
    _timeLabel = view()->add<UI::Label>(UI::centeredRect({88, 32}, {page.center().x(), 32}));
    _timeLabel->setBackgroundColor(UI::Theme::kScrim);
    _timeLabel->setCornerRadius(6);
    KivGlobals::setLabelStyle(*_timeLabel, 21, Qt::AlignHCenter);

    const double middle = page.bottom() - kBarHeight / 2;
    addButton("cameraCancel", UI::centeredRect({88, 44}, {52, middle}), [this] {
        finish(Cancelled());
    })->setTitle(localized("CANCEL"));
    _shutterButton =
        addButton("cameraShutter", UI::centeredRect({kShutterSide, kShutterSide}, {page.center().x(), middle}),
                  [this] { pressShutter(); });
    _photoButton = addButton("cameraPhoto", UI::centeredRect(kModeButtonSize, {page.right() - 92, middle}),
                             [this] { setMode(Mode::Photo); });
    _videoButton = addButton("cameraVideo", UI::centeredRect(kModeButtonSize, {page.right() - 36, middle}),
                             [this] { setMode(Mode::Video); });
    _photoButton->setTitle(localized("CAMERA_PHOTO"));
    _videoButton->setTitle(localized("CAMERA_VIDEO"));

    updateControls();
    startCamera();
}

std::shared_ptr<UI::Button> CameraController::addButton(const QString& name, const QRectF& frame,
                                                        std::function<void()> action)
{
    const auto button = view()->add<UI::Button>(frame);
    button->setObjectName(name);
    styleAlbumButton(*button, 18);
    connect(button.get(), &UI::Button::tapped, this, std::move(action));
    return button;
}

void CameraController::startCamera()
{
    const auto firstPicture = _lifetime.Guard([this] {
        _hasPicture = true;
        updateControls();
    });
    const auto finishLater = [finish = _lifetime.Guard([this](Outcome outcome) {
        this->finish(std::move(outcome));
    })](Outcome outcome) { Base::MainQueue().Async(std::bind_front(finish, std::move(outcome))); };

    _camera = std::make_unique<AV::Camera>(
        _device,
        AV::Camera::Listener{
            .picture =
                [sink = _liveView->sink(), firstPicture, isFirst = true](const AV::Bitmap& picture) mutable {
                    sink(QImage(picture.Pixels(), picture.Width(), picture.Height(), QImage::Format_RGB32).copy());
                    if (std::exchange(isFirst, false))
                        Base::MainQueue().Async(firstPicture);
                },
            .recorded = [finishLater, path = _moviePath] { finishLater(Movie{path}); },
            .failed = finishLater,
        });
}

void CameraController::setMode(Mode mode)
{
    _mode = mode;
    updateControls();
}

void CameraController::pressShutter()
{
    if (_recordingStart) {
        _camera->StopRecording();
        _shutterButton->setEnabled(false);
    } else if (_mode == Mode::Video) {
        startRecording();
    } else if (const QImage& photo = _liveView->picture(); !photo.isNull()) {
        finish(AV::Bitmap({photo.width(), photo.height()}, photo.constBits(), photo.bytesPerLine()));
    }
}

void CameraController::startRecording()
{
    _camera->StartRecording(_moviePath, kLongestMovieSeconds);
    _recordingStart = Base::Clock::Now();
    _timeTimer.StartRepeating(1, [this] { showRecordedTime(); });
    showRecordedTime();
    updateControls();
}

void CameraController::showRecordedTime()
{
    const long seconds = std::lround(Base::Clock::Now() - *_recordingStart);
    _timeLabel->setText(QString::asprintf("%ld:%02ld", seconds / 60, seconds % 60));
}

void CameraController::updateControls()
{
    const bool isRecording = _recordingStart.has_value();
    _shutterButton->setEnabled(_hasPicture);
    _shutterButton->setImage(isRecording            ? UI::Image::named("cameraStop.png")
                             : _mode == Mode::Video ? UI::Image::named("cameraRecord.png")
                                                    : UI::Image::named("cameraShutter.png"));
    _timeLabel->setHidden(!isRecording);
    _photoButton->setHidden(isRecording);
    _videoButton->setHidden(isRecording);
    _photoButton->setSelected(_mode == Mode::Photo);
    _videoButton->setSelected(_mode == Mode::Video);
}

void CameraController::finish(Outcome outcome)
{
    _lifetime.Invalidate();
    _timeTimer.Stop();
    _camera.reset();
    view()->setInteractive(false);
    if (!std::holds_alternative<Movie>(outcome))
        PI_Paths_RemoveFile(_moviePath);

    _finished(std::move(outcome));
    dismissModal();
}
