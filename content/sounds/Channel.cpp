#include "sounds/Channel.h"

namespace Content {

Channel::Channel(double duration, Side side)
    : _samples(size_t(duration * kSampleRate))
    , _side(side)
    , _random(side)
{
}

double Channel::Random(double low, double high)
{
    // The standard's distributions differ from one library to the next.
    return std::lerp(low, high, double(_random()) / double(std::mt19937::max()));
}

double Channel::Pan(double position) const
{
    return std::sin((_side == Right ? position : 1 - position) * std::numbers::pi / 2);
}

void Channel::Reverberate(double decay, double level)
{
    constexpr size_t kWalls[] = {1123, 1277, 1427, 1553, 1699, 1871}; // Primes, so that no echoes coincide.
    constexpr size_t kScatterers[] = {113, 337, 557};
    constexpr size_t kRightSideOffset = 26;
    constexpr double kScatter = 0.6;
    const size_t offset = _side == Right ? kRightSideOffset : 0;

    std::vector<double> wet(_samples.size());
    for (const size_t wall : kWalls) {
        std::vector<double> line(wall + offset);
        const double feedback = std::pow(0.001, double(line.size()) / kSampleRate / decay);
        double dulled = 0;
        for (size_t i = 0; i < wet.size(); ++i) {
            double& echo = line[i % line.size()];
            wet[i] += echo / std::size(kWalls);
            dulled += 0.7 * (echo - dulled);
            echo = _samples[i] + feedback * dulled;
        }
    }
    for (const size_t scatterer : kScatterers) {
        std::vector<double> line(scatterer + offset);
        for (size_t i = 0; i < wet.size(); ++i) {
            double& delayed = line[i % line.size()];
            const double fed = wet[i] + kScatter * delayed;
            wet[i] = delayed - kScatter * fed;
            delayed = fed;
        }
    }
    for (size_t i = 0; i < wet.size(); ++i)
        _samples[i] += level * wet[i];
}

void Channel::Fade(double in, double out)
{
    const auto ramp = [](auto sample, double seconds) {
        const auto count = int(seconds * kSampleRate);
        for (int i = 0; i < count; ++i)
            *sample++ *= (1 - std::cos(std::numbers::pi * i / count)) / 2;
    };
    ramp(_samples.begin(), in);
    ramp(_samples.rbegin(), out);
}

} // namespace Content
