#pragma once

#include "base/Channel.h"
#include "platform/media/rendering/PictureRenderer.h"

#include <thread>

namespace AV {

/// Renders the frames of a composition from `first` up to `end`, in order, on a thread of its own that stays a few
/// frames ahead of the taker. Of `pipelines` that run at once, for the parts of one film, each holds a share of what
/// one would. The composition must outlive it.
class PicturePipeline {
public:
    struct Result {
        YuvPicture picture; ///< Empty once stopped.
        std::optional<Error> error;
    };

    PicturePipeline(const Composition& composition, PixelSize size, int64_t first, int64_t end, int pipelines = 1);

    /// Waits for the next frame, of which there must be one.
    Result Take(const std::stop_token& stop);

private:
    void Run(const Composition& composition, PixelSize size, int64_t first, int64_t end, int pipelines,
             const std::stop_token& stop);

    /// A few frames ahead of the taker. Never closed: the taker takes as many as there are.
    Base::Channel<Result> _results;
    std::jthread _thread;
};

} // namespace AV
