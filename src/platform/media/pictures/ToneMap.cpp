#include "platform/media/pictures/ToneMap.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace AV {
namespace {

constexpr int kLargestCode = 1023;
constexpr int kNeutralCode = 512;
constexpr int kStep = 32; ///< Codes between two nodes of the table.
constexpr int kNodes = (kLargestCode + 1) / kStep + 1;

// Light is counted in multiples of the diffuse white of BT.2408.
constexpr double kWhiteInNits = 203;
constexpr double kPeak = 1000 / kWhiteInNits;
constexpr double kDisplayGamma = 2.4;

template <typename Function>
Color Each(Color color, Function function)
{
    return {function(color[0]), function(color[1]), function(color[2])};
}

double Dot(Color a, Color b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Color HlgToLight(Color signal)
{
    const Color scene = Each(signal, [](double value) {
        return value <= 0.5 ? value * value / 3 : (std::exp((value - 0.55991073) / 0.17883277) + 0.28466892) / 12;
    });
    const double gain = kPeak * std::pow(Dot(scene, {0.2627, 0.6780, 0.0593}), 0.2);
    return Each(scene, [=](double value) { return value * gain; });
}

double PqToLight(double signal)
{
    const double power = std::pow(signal, 1 / 78.84375);
    return 10000 / kWhiteInNits
           * std::pow(std::max(power - 0.8359375, 0.0) / (18.8515625 - 18.6875 * power), 1 / 0.1593017578125);
}

Color Bt2020ToBt709(Color light)
{
    return {Dot(light, {1.6605, -0.5876, -0.0728}), Dot(light, {-0.1246, 1.1329, -0.0083}),
            Dot(light, {-0.0182, -0.1006, 1.1187})};
}

/// Leaves shadows and faces as they are and bends the highlights so that the peak becomes white. All
/// channels are scaled alike, which keeps the hue.
Color CompressHighlights(Color light)
{
    constexpr double kKnee = 0.3;
    constexpr double kBend = 1 / (1 - kKnee) - 1 / (kPeak - kKnee);
    const double brightest = std::ranges::max(light);
    if (brightest <= kKnee)
        return light;
    const double compressed = std::min(1.0, kKnee + (brightest - kKnee) / (1 + kBend * (brightest - kKnee)));
    return Each(light, [=](double value) { return value * compressed / brightest; });
}

/// From 10-bit codes to the engine's 8-bit ones.
Color MapColor(AVColorTransferCharacteristic transfer, const ColorMatrix& matrix, int y, int u, int v)
{
    const Color signal =
        Each(matrix.ToRgb({y / 4.0, u / 4.0, v / 4.0}), [](double value) { return std::clamp(value, 0.0, 1.0); });
    Color light;
    if (transfer == AVCOL_TRC_ARIB_STD_B67)
        light = CompressHighlights(Bt2020ToBt709(HlgToLight(signal)));
    else if (transfer == AVCOL_TRC_SMPTE2084)
        light = CompressHighlights(Bt2020ToBt709(Each(signal, PqToLight)));
    else
        light = Bt2020ToBt709(Each(signal, [](double value) { return std::pow(value, kDisplayGamma); }));
    return ColorMatrix{}.ToYuv(
        Each(light, [](double value) { return std::pow(std::clamp(value, 0.0, 1.0), 1 / kDisplayGamma); }));
}

const uint16_t* WideRow(const AVFrame& frame, int plane, int row)
{
    return reinterpret_cast<const uint16_t*>(frame.data[plane] + ptrdiff_t(row) * frame.linesize[plane]);
}

uint8_t ToByte(float value)
{
    return uint8_t(std::clamp(int(value + 0.5f), 0, 255));
}

} // namespace

bool ToneMap::IsNeeded(const AVFrame& frame)
{
    return frame.color_trc == AVCOL_TRC_ARIB_STD_B67 || frame.color_trc == AVCOL_TRC_SMPTE2084
           || frame.color_primaries == AVCOL_PRI_BT2020;
}

std::shared_ptr<const ToneMap> ToneMap::For(AVColorTransferCharacteristic transfer, const ColorMatrix& matrix)
{
    // A user's footage is nearly always of one kind, so the latest table is the one to keep.
    static std::mutex mutex;
    static std::shared_ptr<const ToneMap> latest;
    const std::lock_guard lock(mutex);
    if (!latest || !latest->IsFor(transfer, matrix))
        latest = std::make_shared<const ToneMap>(transfer, matrix);
    return latest;
}

ToneMap::ToneMap(AVColorTransferCharacteristic transfer, const ColorMatrix& matrix)
    : _transfer(transfer)
    , _matrix(matrix)
{
    const auto grey = [&](int y) { return MapColor(transfer, matrix, y, kNeutralCode, kNeutralCode)[0]; };
    for (int y = 0; y <= kLargestCode; ++y)
        _greyCurve[y] = float(grey(y));

    _table.reserve(kNodes * kNodes * kNodes);
    for (int node = 0; node < kNodes * kNodes * kNodes; ++node) {
        const int y = std::min(node % kNodes * kStep, kLargestCode);
        const Color color =
            MapColor(transfer, matrix, y, node / kNodes % kNodes * kStep, node / kNodes / kNodes * kStep);
        _table.push_back(Entry{float(color[0]) - _greyCurve[y], float(color[1]), float(color[2]), 0});
    }
}

inline ToneMap::Entry ToneMap::Look(int y, int u, int v) const
{
    const auto between = [](Entry low, Entry high, unsigned code) {
        return low + (high - low) * (float(code % kStep) / kStep);
    };
    const auto alongY = [&](const Entry* node) { return between(node[0], node[1], y); };
    const auto alongU = [&](const Entry* node) { return between(alongY(node), alongY(node + kNodes), u); };
    const Entry* corner = &_table[(v / kStep * kNodes + u / kStep) * kNodes + y / kStep];
    return between(alongU(corner), alongU(corner + kNodes * kNodes), v);
}

void ToneMap::Apply(const AVFrame& source, const YuvPicture& result) const
{
    const Plane luma = result.GetPlane(0), blue = result.GetPlane(1), red = result.GetPlane(2);
    const auto code = [](uint16_t value) { return std::min<int>(value, kLargestCode); };
    for (int row = 0; row < blue.height; ++row) {
        const uint16_t* upper = WideRow(source, 0, 2 * row);
        const uint16_t* lower = WideRow(source, 0, 2 * row + 1);
        const uint16_t* blues = WideRow(source, 1, row);
        const uint16_t* reds = WideRow(source, 2, row);
        for (int x = 0; x < blue.width; ++x) {
            const int block[] = {code(upper[2 * x]), code(upper[2 * x + 1]), code(lower[2 * x]),
                                 code(lower[2 * x + 1])};
            const Entry entry = Look((block[0] + block[1] + block[2] + block[3]) / 4, code(blues[x]), code(reds[x]));
            for (int pixel = 0; pixel < 4; ++pixel)
                luma.Row(2 * row + pixel / 2)[2 * x + pixel % 2] = ToByte(_greyCurve[block[pixel]] + entry[0]);
            blue.Row(row)[x] = ToByte(entry[1]);
            red.Row(row)[x] = ToByte(entry[2]);
        }
    }
}

} // namespace AV
