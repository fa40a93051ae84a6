#include "platform/media/Camera.h"

#include "base/File.h"
#include "platform/media/capture/LiveInput.h"
#include "platform/media/capture/Microphone.h"
#include "platform/media/capture/Recording.h"
#include "platform/media/pictures/PictureConverter.h"

#include <linux/videodev2.h>
#include <sys/ioctl.h>

namespace AV {
namespace {

constexpr int kDeviceNumbers = 64;

std::optional<CameraDevice> g_chosenCamera;

/// A camera also has nodes that deliver only metadata.
bool CapturesVideo(const std::string& path)
{
    const FileHandle node = PI_File_Open(path, fomRead);
    v4l2_capability capability{};
    return node && ioctl(fileno(node.get()), VIDIOC_QUERYCAP, &capability) == 0
           && (capability.device_caps & V4L2_CAP_VIDEO_CAPTURE);
}

/// Most cameras reach 720p at full speed only with compressed frames.
bool OpenAtBestQuality(LiveInput& input, const CameraDevice::Input& camera)
{
    return input.Open(camera, {{"video_size", "1280x720"}, {"framerate", "30"}, {"input_format", "mjpeg"}})
           || input.Open(camera, {{"video_size", "1280x720"}}) || input.Open(camera, {});
}

} // namespace

std::optional<CameraDevice> FindCamera()
{
    for (int number = 0; !g_chosenCamera && number < kDeviceNumbers; ++number) {
        if (const std::string path = "/dev/video" + std::to_string(number); CapturesVideo(path))
            return CameraDevice{{"v4l2", path}, {"alsa", "default"}};
    }
    return g_chosenCamera;
}

void UseCamera(std::optional<CameraDevice> device)
{
    g_chosenCamera = std::move(device);
}

class Camera::Session {
public:
    struct Order {
        std::string path;
        double longestSeconds;
        bool isStopped = false;
    };

    Session(const CameraDevice& device, Listener listener)
        : _listener(std::move(listener))
        , _microphone(device.sound)
        , _thread([this, camera = device.picture](const std::stop_token& stop) {
            if (const Error error = Capture(camera, stop); !stop.stop_requested())
                _listener.failed(error);
        })
    {
    }

    void SetOrder(std::optional<Order> order)
    {
        const std::lock_guard lock(_mutex);
        _order = std::move(order);
    }

    void StopOrder()
    {
        const std::lock_guard lock(_mutex);
        if (_order)
            _order->isStopped = true;
    }

private:
    Error Capture(const CameraDevice::Input& camera, const std::stop_token& stop)
    {
        LiveInput input;
        if (!OpenAtBestQuality(input, camera))
            return {"The camera could not be started.", "Close other programs that use it, and try again."};

        PictureConverter converter;
        while (const AVFrame* frame = input.Next(stop)) {
            const PixelSize size = YuvPicture::EvenSize(frame->width, frame->height);
            const YuvPicture picture = converter.FromFrame(*frame, {0, 0, {frame->width, frame->height}}, size);
            _listener.picture(converter.ToBitmap(picture, size));
            if (!Record(picture, input.TimeOf(*frame)))
                return _recording->GetError();
        }

        // What was shot before the camera was unplugged is kept.
        if (_recording && !stop.stop_requested())
            FinishRecording();
        return {"The camera stopped sending pictures.", "Check its cable, and try again."};
    }

    bool Record(const YuvPicture& picture, MediaTime time)
    {
        std::vector<float> sound = _microphone.Take();
        std::unique_lock lock(_mutex);
        const std::optional<Order> order = _order;
        lock.unlock();
        if (!order)
            return true;

        if (!_recording) {
            _recording.emplace(order->path, picture.GetSize(), time, _microphone.Format());
            sound.clear();
        }
        const bool isGood = _recording->Append(picture, time, sound);
        return isGood && (order->isStopped || _recording->Seconds() >= order->longestSeconds) ? FinishRecording()
                                                                                              : isGood;
    }

    bool FinishRecording()
    {
        if (!_recording->Finish())
            return false;
        _recording.reset();
        SetOrder(std::nullopt);
        _listener.recorded();
        return true;
    }

    const Listener _listener;
    Microphone _microphone;
    std::optional<Recording> _recording; ///< The camera thread's own.
    std::mutex _mutex;                   ///< Guards the order.
    std::optional<Order> _order;
    std::jthread _thread;
};

Camera::Camera(CameraDevice device, Listener listener)
    : _session(std::make_unique<Session>(device, std::move(listener)))
{
}

Camera::~Camera() = default;

void Camera::StartRecording(const std::string& path, double longestSeconds)
{
    _session->SetOrder(Session::Order{path, longestSeconds});
}

void Camera::StopRecording()
{
    _session->StopOrder();
}

} // namespace AV
