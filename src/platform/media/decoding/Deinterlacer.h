#pragma once

#include "platform/media/ffmpeg/Ffmpeg.h"

extern "C" {
#include <libavfilter/avfilter.h>
}

namespace AV {

/// Makes one whole picture of each pair of fields. It runs one frame behind its input.
class Deinterlacer {
public:
    /// For frames like `model`. Null when their format cannot be handled.
    static std::unique_ptr<Deinterlacer> Create(const AVFrame& model);

    /// Takes the next frame, or null at the end, and answers a picture if one is ready.
    FramePtr Filter(FramePtr frame);

private:
    std::unique_ptr<AVFilterGraph, ReleaseByAddress<avfilter_graph_free>> _graph{avfilter_graph_alloc()};
    AVFilterContext* _input = nullptr;
    AVFilterContext* _output = nullptr;
};

} // namespace AV
