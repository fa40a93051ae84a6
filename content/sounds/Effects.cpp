#include "sounds/Effects.h"

namespace Content {

namespace {

double Sine(double turns)
{
    return std::sin(2 * std::numbers::pi * turns);
}

/// An envelope that rises without a click and then falls to a third with every `decay`.
double Struck(double t, double decay, double attack = 0.0015)
{
    return (1 - std::exp(-t / attack)) * std::exp(-t / decay);
}

/// An envelope over 0 to 1 that is highest at `peak`.
double Swell(double progress, double peak)
{
    const double rise = progress < peak ? progress / peak : (1 - progress) / (1 - peak);
    return std::pow(Sine(rise / 4), 4);
}

/// How often an envelope's decay passes until nothing is heard of it.
constexpr double kDecaysToSilence = 9;

/// In hertz, for semitones from the A of 440.
double Pitch(int semitones)
{
    return 440 * std::exp2(semitones / 12.0);
}

/// One way in which a struck body rings. All are relative to the lowest.
struct Partial {
    double frequency, level, decay;
};

constexpr Partial kBell[] = {{1, 1, 1}, {1.003, 0.35, 0.9}, {2.76, 0.3, 0.45}, {5.4, 0.12, 0.2}, {8.93, 0.04, 0.1}};
constexpr Partial kChime[] = {{1, 1, 1}, {2, 0.22, 0.6}, {3.01, 0.1, 0.3}, {4.2, 0.05, 0.15}};
constexpr Partial kWoodenBar[] = {{1, 1, 1}, {3.93, 0.3, 0.25}, {9.2, 0.06, 0.08}};
constexpr Partial kBlock[] = {{1, 1, 1}, {1.58, 0.6, 0.7}, {2.44, 0.4, 0.5}, {3.7, 0.2, 0.3}};

void Strike(Channel& channel, std::span<const Partial> body, double start, double hertz, double decay, double level = 1)
{
    for (const Partial& partial : body) {
        channel.Add(start, kDecaysToSilence * decay * partial.decay, [&](double t) {
            return level * partial.level * Struck(t, decay * partial.decay) * Sine(hertz * partial.frequency * t);
        });
    }
}

/// A tone that settles from one pitch on another, as a drum or a bubble does.
void Slide(Channel& channel, double start, double from, double to, double settling, double decay, double level = 1)
{
    channel.Add(start, kDecaysToSilence * decay, [=](double t) {
        return level * Struck(t, decay) * Sine(to * t + (from - to) * settling * (1 - std::exp(-t / settling)));
    });
}

void Burst(Channel& channel, double start, double hertz, double decay, double level = 1)
{
    channel.Add(start, kDecaysToSilence * decay, [&, filter = Filter(1.2)](double t) mutable {
        return level * Struck(t, decay, 0.0003) * filter.BandPass(channel.Noise(), hertz);
    });
}

/// Air that rushes past from left to right, and is brightest when it is nearest.
void Rush(Channel& channel, double length, double lowest, double highest)
{
    channel.Add(0, length, [&, band = Filter(1.6), top = Filter()](double t) mutable {
        const double nearness = Swell(t / length, 0.55);
        const double hertz = std::lerp(lowest, highest, nearness);
        return nearness * channel.Pan(0.15 + 0.7 * t / length)
               * top.LowPass(band.BandPass(channel.Noise(), hertz), 3 * hertz);
    });
    channel.Reverberate(0.5, 0.25);
}

// Accents

void Bell(Channel& channel)
{
    Strike(channel, kBell, 0, Pitch(19), 0.5);
    channel.Reverberate(1.2, 0.15);
}

void DoorChime(Channel& channel)
{
    Strike(channel, kChime, 0, Pitch(7), 0.45);
    Strike(channel, kChime, 0.5, Pitch(3), 0.55);
    channel.Reverberate(1.2, 0.2);
}

void Sparkle(Channel& channel)
{
    constexpr int notes[] = {19, 22, 24, 27, 29, 31, 34, 36, 39};
    for (double step = 0; const int note : notes) {
        const double progress = step++ / std::size(notes);
        Strike(channel, kChime, 0.55 * progress, Pitch(note), 0.18,
               (1 - 0.6 * progress) * channel.Pan(0.2 + 0.6 * progress));
    }
    channel.Reverberate(1.8, 0.6);
}

void Success(Channel& channel)
{
    constexpr std::pair<double, int> tune[] = {{0, 3}, {0.11, 7}, {0.22, 10}, {0.36, 15}, {0.36, 7}, {0.36, -9}};
    for (const auto& [start, note] : tune)
        Strike(channel, kWoodenBar, start, Pitch(note), 0.1 + 0.3 * start);
    channel.Reverberate(1, 0.25);
}

void Pop(Channel& channel)
{
    Slide(channel, 0, 280, 1100, 0.035, 0.04);
    channel.Reverberate(0.3, 0.2);
}

void Shutter(Channel& channel)
{
    for (const auto& [start, hertz] : {std::pair(0.0, 2600.0), {0.03, 1500}, {0.13, 1900}, {0.155, 3200}}) {
        Burst(channel, start, hertz, 0.018);
        Strike(channel, kBlock, start, hertz / 4, 0.012, 0.12);
    }
    channel.Reverberate(0.25, 0.3);
}

// Movement

void Whoosh(Channel& channel)
{
    Rush(channel, 1.2, 160, 1300);
}

void Swish(Channel& channel)
{
    Rush(channel, 0.4, 700, 3600);
}

void Riser(Channel& channel)
{
    constexpr double kLength = 2.6;
    channel.Add(0, kLength, [&, filter = Filter(3), turns = 0.0](double t) mutable {
        const double progress = t / kLength;
        turns += 130 * std::exp2(2.5 * progress * progress) / kSampleRate;
        const double chord = Sine(turns) + 0.6 * Sine(1.5 * turns) + 0.5 * Sine(2.008 * turns);
        const double air = filter.BandPass(channel.Noise(), 300 * std::exp2(4.3 * progress));
        return progress * progress * std::min(1.0, (kLength - t) / 0.03) * (air + 0.1 * chord);
    });
    channel.Reverberate(1.2, 0.5);
}

void Boom(Channel& channel)
{
    Slide(channel, 0, 150, 48, 0.07, 0.45);
    // Small loudspeakers play nothing of the lowest tone.
    Slide(channel, 0, 320, 97, 0.06, 0.3, 0.5);
    channel.Add(0, channel.GetDuration(), [&, filter = Filter()](double t) mutable {
        return 2.5 * Struck(t, 0.4) * filter.LowPass(channel.Noise(), 180 + 1800 * std::exp(-t / 0.08));
    });
    channel.Reverberate(2, 0.4);
}

void Boing(Channel& channel)
{
    channel.Add(0, channel.GetDuration(), [turns = 0.0](double t) mutable {
        turns += (290 - 150 * std::exp(-t / 0.12)) * (1 + 0.22 * std::exp(-t / 0.4) * Sine(15 * t)) / kSampleRate;
        return Struck(t, 0.2) * Sine(turns + 0.3 * std::exp(-t / 0.3) * Sine(turns));
    });
}

// Ambience

void Rain(Channel& channel)
{
    constexpr int kDropsPerSecond = 110;
    channel.Add(0, channel.GetDuration(), [&, band = Filter(0.4), top = Filter()](double t) mutable {
        return (0.16 + 0.02 * Sine(0.3 * t)) * top.LowPass(band.BandPass(channel.Noise(), 2200), 8000);
    });
    for (int drop = 0; drop < kDropsPerSecond * channel.GetDuration(); ++drop) {
        const double start = channel.Random(0, channel.GetDuration());
        const double hertz = channel.Random(900, 5500);
        Burst(channel, start, hertz, 0.003, std::pow(channel.Random(0.3, 1), 4));
    }
    channel.Fade(0.8, 1.2);
}

void Waves(Channel& channel)
{
    constexpr double kLength = 5.2;
    for (const auto& [start, side] : {std::pair(0.0, 0.4), {2.8, 0.6}}) {
        channel.Add(start, kLength, [&, body = Filter(), foam = Filter(0.5)](double t) mutable {
            const double height = Swell(t / kLength, 0.32);
            const double noise = channel.Noise();
            return channel.Pan(side)
                   * (height * body.LowPass(noise, 250 + 900 * height)
                      + 0.2 * Swell(t / kLength, 0.5) * foam.BandPass(noise, 2600));
        });
    }
}

void Wind(Channel& channel)
{
    channel.Add(0, channel.GetDuration(), [&, rumble = Filter(), howl = Filter(9)](double t) mutable {
        const double gust = 0.55 + 0.3 * Sine(0.21 * t - 0.1) + 0.15 * Sine(0.53 * t);
        const double noise = channel.Noise();
        return gust * (0.6 * rumble.LowPass(noise, 200 + 400 * gust) + 1.6 * howl.BandPass(noise, 300 + 480 * gust));
    });
    channel.Fade(1, 1.5);
}

void Crickets(Channel& channel)
{
    struct Cricket {
        double hertz, period, level, side;
    };
    constexpr Cricket crickets[] = {{4300, 0.56, 1, 0.3}, {4750, 0.71, 0.5, 0.85}, {3900, 0.43, 0.22, 0.55}};
    constexpr double kChirp = 0.13, kPulses = 4;
    for (const Cricket& cricket : crickets) {
        for (double start = cricket.side; start < channel.GetDuration(); start += cricket.period) {
            channel.Add(start, kChirp, [&, level = cricket.level * channel.Pan(cricket.side)](double t) {
                return level * std::pow(Sine(kPulses * t / kChirp / 2), 4) * Sine(cricket.hertz * t);
            });
        }
    }
    channel.Reverberate(0.8, 0.4);
    channel.Fade(0.6, 1.2);
}

void Clock(Channel& channel)
{
    for (int beat = 0; beat < 2 * channel.GetDuration(); ++beat)
        Strike(channel, kBlock, 0.5 * beat, beat % 2 ? 1050 : 1350, 0.022);
    channel.Reverberate(0.4, 0.5);
}

constexpr Effect kEffects[] = {
    {"Accents", "Bell", 3, Bell},
    {"Accents", "Camera Shutter", 0.6, Shutter},
    {"Accents", "Door Chime", 3.5, DoorChime},
    {"Accents", "Pop", 0.5, Pop},
    {"Accents", "Sparkle", 2.5, Sparkle},
    {"Accents", "Success", 2, Success},
    {"Movement", "Boing", 1.3, Boing},
    {"Movement", "Boom", 3, Boom},
    {"Movement", "Riser", 3.5, Riser},
    {"Movement", "Swish", 0.7, Swish},
    {"Movement", "Whoosh", 1.5, Whoosh},
    {"Ambience", "Clock", 6, Clock},
    {"Ambience", "Crickets", 8, Crickets},
    {"Ambience", "Rain", 8, Rain},
    {"Ambience", "Waves", 8, Waves},
    {"Ambience", "Wind", 8, Wind},
};

} // namespace

std::span<const Effect> Effects()
{
    return kEffects;
}

} // namespace Content
