#include "platform/media/decoding/Resampler.h"

#include <algorithm>
#include <cmath>

namespace AV {

bool Resampler::IsPlausible(const AVFrame& frame)
{
    return frame.nb_samples > 0 && frame.sample_rate >= 1000 && frame.sample_rate <= 768000
           && frame.ch_layout.nb_channels >= 1 && frame.ch_layout.nb_channels <= 64;
}

void Resampler::Configure(const AVFrame& frame)
{
    _input = {frame.sample_rate, frame.ch_layout.nb_channels};
    _inputSampleFormat = frame.format;

    AVChannelLayout from = frame.ch_layout;
    if (from.order != AV_CHANNEL_ORDER_NATIVE || _input.channels <= 2)
        av_channel_layout_default(&from, _input.channels);
    AVChannelLayout to{};
    av_channel_layout_default(&to, _output.channels);

    SwrContext* context = nullptr;
    swr_alloc_set_opts2(&context, &to, AV_SAMPLE_FMT_FLT, _output.sampleRate, &from, AVSampleFormat(frame.format),
                        frame.sample_rate, 0, nullptr);
    _context.reset(context);
    if (!_context)
        return;

    // Mono keeps its level on both sides. Of channels that have no known places, the first are taken.
    if (_input.channels == 1 || from.order != AV_CHANNEL_ORDER_NATIVE) {
        std::vector<double> matrix(size_t(_input.channels * _output.channels));
        for (int channel = 0; channel < _output.channels; ++channel)
            matrix[size_t(channel * _input.channels + channel % _input.channels)] = 1;
        swr_set_matrix(context, matrix.data(), _input.channels);
    }
    if (swr_init(context) < 0)
        Reset();
}

void Resampler::Convert(const AVFrame* frame, std::vector<float>& samples)
{
    if (frame
        && (!_context || frame->sample_rate != _input.sampleRate || frame->ch_layout.nb_channels != _input.channels
            || frame->format != _inputSampleFormat))
        Configure(*frame);
    if (!_context)
        return;

    const int count = frame ? frame->nb_samples : 0;
    const int room = std::max(swr_get_out_samples(_context.get(), count), 0);
    const size_t before = samples.size();
    samples.resize(before + size_t(room) * _output.channels);
    auto* output = reinterpret_cast<uint8_t*>(samples.data() + before);
    auto** input = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
    const int converted = std::max(swr_convert(_context.get(), &output, room, input, count), 0);
    samples.resize(before + size_t(converted) * _output.channels);

    // Floating-point files can hold anything, and one wild sample would mute the limiter for long.
    constexpr float kLoudest = 8;
    std::replace_if(
        samples.begin() + ptrdiff_t(before), samples.end(),
        [](float sample) { return !(std::abs(sample) <= kLoudest); }, 0.f);
}

double Resampler::Delay() const
{
    return _context ? double(swr_get_delay(_context.get(), _input.sampleRate)) / _input.sampleRate : 0;
}

} // namespace AV
