#include "platform/media/playback/PictureFeed.h"

#include "platform/media/rendering/PictureRenderer.h"

#include <chrono>

namespace AV {
namespace {

constexpr int64_t kFramesAhead = 12;
constexpr size_t kFramesToStart = 6;
/// A renderer with nothing to do for this long lets go of its decoders, whose threads hold many frames each. The
/// pictures ahead outlast opening them again.
constexpr std::chrono::seconds kIdleTime(3);

/// The renderer of one item, with its pictures as bitmaps. A still picture stays the same bitmap.
class BitmapRenderer {
public:
    BitmapRenderer(std::shared_ptr<PlayerItem> item, const std::stop_token& stop)
        : _item(std::move(item))
        , _renderer(_item->GetComposition(), PictureRenderer::OutputSize(_item->GetComposition()), CoreUse::All, stop)
    {
    }

    std::shared_ptr<const Bitmap> Render(int64_t frame, Accuracy accuracy)
    {
        if (const YuvPicture picture = _renderer.Render(frame, accuracy); picture != _picture) {
            _picture = picture;
            _bitmap = std::make_shared<const Bitmap>(_converter.ToBitmap(picture, picture.GetSize()));
        }
        return _bitmap;
    }

    void PrepareAfter(int64_t frame) { _renderer.PrepareAfter(frame); }

private:
    const std::shared_ptr<PlayerItem> _item;
    PictureRenderer _renderer;
    PictureConverter _converter;
    YuvPicture _picture;
    std::shared_ptr<const Bitmap> _bitmap;
};

} // namespace

PictureFeed::PictureFeed(std::function<void()> onReady)
    : _onReady(std::move(onReady))
    , _thread([this](std::stop_token stop) { Run(stop); })
{
}

PictureFeed::~PictureFeed()
{
    SetItem(nullptr);
}

void PictureFeed::SetItem(std::shared_ptr<PlayerItem> item)
{
    const std::lock_guard lock(_mutex);
    std::exchange(_itemStop, {}).request_stop();
    _item = std::move(item);
    _frameCount = _item ? _item->GetComposition().FrameCount() : 0;
    _wanted.reset();
    _ready.clear();
    _interim.reset();
    _changed.notify_all();
}

void PictureFeed::Seek(int64_t frame, bool startsWithKeyFrame)
{
    const std::lock_guard lock(_mutex);
    ++_seekCount;
    _wanted = frame;
    DropPassedPictures();
    if (!_ready.empty() && _ready.front().frame != frame)
        _ready.clear();
    _wantsKeyFrame = startsWithKeyFrame && _ready.empty();
    _changed.notify_all();
}

void PictureFeed::Advance(int64_t frame)
{
    const std::lock_guard lock(_mutex);
    if (std::exchange(_wanted, frame) != frame) {
        DropPassedPictures();
        _changed.notify_all();
    }
}

void PictureFeed::DropPassedPictures()
{
    while (_ready.size() > 1 && _ready[1].frame <= *_wanted)
        _ready.pop_front();
}

std::optional<PictureFeed::Picture> PictureFeed::Latest() const
{
    const std::lock_guard lock(_mutex);
    return _ready.empty() ? _interim : _ready.front();
}

bool PictureFeed::IsPrimed() const
{
    const std::lock_guard lock(_mutex);
    return _ready.size() >= kFramesToStart || !NextFrame();
}

std::optional<int64_t> PictureFeed::NextFrame() const
{
    if (!_wanted)
        return std::nullopt;
    const int64_t next = _ready.empty() ? *_wanted : std::max(_ready.back().frame + 1, *_wanted);
    return next < _frameCount && next <= *_wanted + kFramesAhead ? std::optional(next) : std::nullopt;
}

std::optional<PictureFeed::Job> PictureFeed::WaitForJob(const std::stop_token& currentItem, const std::stop_token& stop,
                                                        bool untilIdle)
{
    std::unique_lock lock(_mutex);
    const auto hasJob = [&] { return NextFrame() || currentItem.stop_requested(); };
    if (untilIdle)
        _changed.wait_for(lock, stop, kIdleTime, hasJob);
    else
        _changed.wait(lock, stop, hasJob);
    if (stop.stop_requested() || !hasJob())
        return std::nullopt;
    return Job{_item,     _itemStop.get_token(), NextFrame(), std::exchange(_wantsKeyFrame, false), _ready.empty(),
               _seekCount};
}

bool PictureFeed::Deliver(const Job& job, std::shared_ptr<const Bitmap> bitmap)
{
    const std::lock_guard lock(_mutex);
    if (job.stop.stop_requested())
        return false;
    if (!job.isKeyFrameEnough && (job.seekCount == _seekCount || job.frame == NextFrame())) {
        _ready.push_back({*job.frame, std::move(bitmap)});
        _interim.reset();
        _wantsKeyFrame = false;
        DropPassedPictures();
        return true;
    }
    if (job.isAwaited)
        _interim = {*job.frame, std::move(bitmap), true};
    return job.isAwaited;
}

void PictureFeed::Run(const std::stop_token& stop)
{
    std::optional<BitmapRenderer> renderer;
    std::stop_token currentItem;
    while (!stop.stop_requested()) {
        const std::optional<Job> job = WaitForJob(currentItem, stop, renderer.has_value());
        if (!job) {
            renderer.reset();
            continue;
        }
        if (std::exchange(currentItem, job->stop) != job->stop)
            renderer.reset();
        if (!job->frame)
            continue;
        if (!renderer)
            renderer.emplace(job->item, job->stop);

        if (Deliver(*job, renderer->Render(*job->frame, job->isKeyFrameEnough ? Accuracy::KeyFrame : Accuracy::Exact)))
            _onReady();
        // While seeks follow each other closely, the next shots would be opened for nothing.
        if (!job->isAwaited)
            renderer->PrepareAfter(*job->frame);
    }
}

} // namespace AV
