#include "platform/media/rendering/PicturePipeline.h"

#include <algorithm>

namespace AV {
namespace {

// The encoder holds frames of its own and evens out the pace; these few more cover a frame that is slow to decode, as
// at a cut. Each costs a frame's memory. Pipelines that run at once share what one would hold.
size_t FramesAhead(int pipelines)
{
    return std::max<size_t>(4 / size_t(pipelines), 2);
}

} // namespace

PicturePipeline::PicturePipeline(const Composition& composition, PixelSize size, int64_t first, int64_t end,
                                 int pipelines)
    : _results(FramesAhead(pipelines))
    , _thread([=, this, &composition](std::stop_token stop) { Run(composition, size, first, end, pipelines, stop); })
{
}

void PicturePipeline::Run(const Composition& composition, PixelSize size, int64_t first, int64_t end, int pipelines,
                          const std::stop_token& stop)
{
    // The next frame's pictures are read while this one waits. A shot's first frames are the slowest to decode,
    // beginning with a key frame, while a cut or a transition wants them at once. The next shot's reader makes these
    // while the shot before it plays. Each costs a frame's memory until it is taken. Pipelines that run at once share
    // what one would hold, the decoders of the shots ahead too, and their decoders have fewer threads: while one waits,
    // the encoders of the others take its cores.
    const int64_t firstPictures = 8 / pipelines;
    const size_t shotsAhead = std::max<size_t>(PictureRenderer::kShotsAhead / size_t(pipelines), 1);
    PictureRenderer renderer(composition, size, pipelines > 1 ? CoreUse::Fewest : CoreUse::Few, stop, shotsAhead);
    // The first frame's pictures are made side by side too: a part that starts within a transition opens two
    // decoders, each of which seeks and decodes from the key frame before its picture.
    renderer.ReadAhead(first);
    for (int64_t frame = first; frame < end && !stop.stop_requested(); ++frame) {
        const YuvPicture picture = renderer.Render(frame);
        renderer.PrepareAfter(frame, firstPictures, end);
        if (frame + 1 < end)
            renderer.ReadAhead(frame + 1);
        _results.Send({picture, renderer.GetError()}, stop);
    }
}

PicturePipeline::Result PicturePipeline::Take(const std::stop_token& stop)
{
    std::optional<Result> result = _results.Receive(stop);
    return result ? std::move(*result) : Result{};
}

} // namespace AV
