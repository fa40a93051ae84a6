#include "generator/Parts.h"
#include "sounds/Effects.h"

#include <QDataStream>
#include <QIODevice>
#include <array>

namespace Content {

namespace {

using Stereo = std::array<Channel, 2>;

/// Of the loudest moment, and of the highest sample; in decibels below full scale.
constexpr double kLoudness = -18;
constexpr double kCeiling = -1.5;

/// The mean square of the loudest 0.4 s, weighted as the ear weighs it: less bass, more treble.
double MeasurePower(Stereo& sound)
{
    constexpr size_t kWindow = kSampleRate * 4 / 10;
    std::vector<double> squares(sound[0].Samples().size());
    for (Channel& channel : sound) {
        Filter bass(0.5), treble(0.5);
        for (auto square = squares.begin(); const double sample : channel.Samples()) {
            const double heard = bass.HighPass(sample, 38);
            const double bright = heard - treble.LowPass(heard, 3000);
            *square++ += std::pow(heard + 0.5 * bright, 2);
        }
    }

    double sum = 0, greatest = 0;
    for (size_t i = 0; i < squares.size(); ++i) {
        sum += squares[i] - (i >= kWindow ? squares[i - kWindow] : 0);
        greatest = std::max(greatest, sum);
    }
    return greatest / kWindow;
}

double GainForEvenLoudness(Stereo& sound)
{
    double peak = 0;
    for (Channel& channel : sound) {
        for (const double sample : channel.Samples())
            peak = std::max(peak, std::abs(sample));
    }
    return std::min(std::pow(10, kLoudness / 20) / std::sqrt(MeasurePower(sound)), std::pow(10, kCeiling / 20) / peak);
}

QByteArray EncodeWAV(Stereo& sound, double gain)
{
    constexpr quint16 kPCM = 1, kChannels = 2, kBits = 16, kFrameBytes = kChannels * kBits / 8;
    constexpr quint32 kFormatBytes = 16, kHeaderBytes = 36;
    const size_t frameCount = sound[0].Samples().size();
    const auto dataBytes = quint32(frameCount * kFrameBytes);

    QByteArray file;
    QDataStream stream(&file, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](std::string_view text) -> QDataStream& {
        stream.writeRawData(text.data(), int(text.size()));
        return stream;
    };
    tag("RIFF") << kHeaderBytes + dataBytes;
    tag("WAVEfmt ") << kFormatBytes << kPCM << kChannels << quint32(kSampleRate) << quint32(kSampleRate * kFrameBytes)
                    << kFrameBytes << kBits;
    tag("data") << dataBytes;
    for (size_t frame = 0; frame < frameCount; ++frame) {
        for (Channel& channel : sound)
            stream << qint16(std::lround(channel.Samples()[frame] * gain * INT16_MAX));
    }
    return file;
}

} // namespace

void MakeSounds(const Bundle& bundle)
{
    for (const Effect& effect : Effects()) {
        Stereo sound{{{effect.duration, Channel::Left}, {effect.duration, Channel::Right}}};
        for (Channel& channel : sound) {
            effect.synthesise(channel);
            channel.Fade(0.001, 0.15);
        }
        bundle.WriteFile(std::string("Content/Sound Effects/") + effect.group + "/" + effect.title + ".wav",
                         EncodeWAV(sound, GainForEvenLoudness(sound)).toStdString());
    }
}

} // namespace Content
