#pragma once

#include "base/Lifetime.h"
#include "base/Timer.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Callback.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ViewController.h"

#include <variant>

/// The camera's page: the live picture, a shutter, and a choice between photo and video. Presented modally; it
/// closes itself after one shot.
class CameraController : public UI::ViewController {
public:
    enum class Mode { Photo, Video };

    struct Cancelled {};
    /// A temporary file, which the receiver removes.
    struct Movie {
        std::string path;
    };
    using Outcome = std::variant<Cancelled, AV::Bitmap, Movie, AV::Error>;

    CameraController(AV::CameraDevice device, Mode mode, UI::Callback<Outcome> finished);

protected:
    void loadView() override;

private:
    std::shared_ptr<UI::Button> addButton(const QString& name, const QRectF& frame, std::function<void()> action);
    void startCamera();
    void setMode(Mode mode);
    void pressShutter();
    void startRecording();
    void showRecordedTime();
    void updateControls();
    void finish(Outcome outcome);

    const AV::CameraDevice _device;
    const UI::Callback<Outcome> _finished;
    const std::string _moviePath;
    Mode _mode;
    bool _hasPicture = false;
    std::optional<double> _recordingStart;

    std::shared_ptr<UI::PictureView> _liveView;
    std::shared_ptr<UI::Button> _shutterButton;
    std::shared_ptr<UI::Button> _photoButton;
    std::shared_ptr<UI::Button> _videoButton;
    std::shared_ptr<UI::Label> _timeLabel;
    Base::Timer _timeTimer;
    Base::Lifetime _lifetime;
    std::unique_ptr<AV::Camera> _camera;
};
