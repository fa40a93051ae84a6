#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <vector>

namespace AV {

/// Turns decoded sound of any rate, layout and sample format, which may change on the way, into
/// interleaved floats of one format.
class Resampler {
public:
    explicit Resampler(SoundFormat output)
        : _output(output)
    {
    }

    /// Whether a frame's rate and channels are those of real sound.
    static bool IsPlausible(const AVFrame& frame);

    /// Appends the converted `frame` to `samples`; with null, what the filter still holds.
    void Convert(const AVFrame* frame, std::vector<float>& samples);
    /// Seconds of sound that went in and have not yet come out.
    double Delay() const;
    void Reset() { _context.reset(); }

private:
    void Configure(const AVFrame& frame);

    const SoundFormat _output;
    std::unique_ptr<SwrContext, ReleaseByAddress<swr_free>> _context;
    SoundFormat _input;
    int _inputSampleFormat = AV_SAMPLE_FMT_NONE;
};

} // namespace AV
