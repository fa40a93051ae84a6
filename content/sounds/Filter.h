#pragma once

#include <cmath>
#include <numbers>

namespace Content {

constexpr int kSampleRate = 44100;

/// A resonant two-pole filter whose frequency may change with every sample.
class Filter {
public:
    /// `q` is the sharpness of the resonance; 0.7 has none.
    explicit Filter(double q = 0.7)
        : _damping(1 / q)
    {
    }

    double LowPass(double input, double hertz) { return Step(input, hertz).low; }
    /// Passes the middle of its band unchanged.
    double BandPass(double input, double hertz) { return _damping * Step(input, hertz).band; }
    double HighPass(double input, double hertz) { return Step(input, hertz).high; }

private:
    struct Outputs {
        double low, band, high;
    };

    Outputs Step(double input, double hertz)
    {
        const double gain = std::tan(std::numbers::pi * hertz / kSampleRate);
        const double high = (input - (_damping + gain) * _bandState - _lowState) / (1 + gain * (_damping + gain));
        const double band = gain * high + _bandState;
        const double low = gain * band + _lowState;
        _bandState = gain * high + band;
        _lowState = gain * band + low;
        return {low, band, high};
    }

    double _damping;
    double _bandState = 0;
    double _lowState = 0;
};

} // namespace Content
