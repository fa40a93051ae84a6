#include "platform/media/rendering/PicturePipeline.h"

namespace AV {

PicturePipeline::PicturePipeline(const Composition& composition, PixelSize size, int64_t first, int64_t end)
    : _thread(
        [this, &composition, size, first, end](std::stop_token stop) { Run(composition, size, first, end, stop); })
{
}

void PicturePipeline::Run(const Composition& composition, PixelSize size, int64_t first, int64_t end,
                          const std::stop_token& stop)
{
    // The encoder holds frames of its own and evens out the pace; these few more cover a frame that is slow to
    // decode, as at a cut. Each costs a frame's memory. The next frame's pictures are read while this one waits.
    constexpr size_t kFramesAhead = 4;
    // A shot's first frames are the slowest to decode, beginning with a key frame, while a cut or a transition wants
    // them at once. The next shot's reader makes these while the shot before it plays. Each costs a frame's memory
    // until it is taken.
    constexpr int64_t kFirstPictures = 8;
    PictureRenderer renderer(composition, size, CoreUse::Few, stop);
    for (int64_t frame = first; frame < end && !stop.stop_requested(); ++frame) {
        const YuvPicture picture = renderer.Render(frame);
        renderer.PrepareAfter(frame, kFirstPictures, end);
        if (frame + 1 < end)
            renderer.ReadAhead(frame + 1);

        std::unique_lock lock(_mutex);
        _changed.wait(lock, stop, [&] { return _results.size() < kFramesAhead; });
        _results.push_back({picture, renderer.GetError()});
        _changed.notify_all();
    }
}

PicturePipeline::Result PicturePipeline::Take(const std::stop_token& stop)
{
    std::unique_lock lock(_mutex);
    if (!_changed.wait(lock, stop, [&] { return !_results.empty(); }))
        return {};
    Result result = std::move(_results.front());
    _results.pop_front();
    _changed.notify_all();
    return result;
}

} // namespace AV
