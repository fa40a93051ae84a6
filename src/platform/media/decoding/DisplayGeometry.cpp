#include "platform/media/decoding/DisplayGeometry.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace AV {
namespace {

using DisplayMatrix = std::array<int32_t, 9>;

/// More stretching than this, either way, is taken for rubbish.
constexpr double kMaxStretch = 8;

double Plausible(double stretch)
{
    return stretch >= 1 / kMaxStretch && stretch <= kMaxStretch ? stretch : 1;
}

// The container's word counts before the codec's. FFmpeg folds a matrix's uneven scale into it.
double PixelAspect(const AVStream& stream, const AVFrame& frame)
{
    return Plausible(
        av_q2d(stream.sample_aspect_ratio.num > 0 ? stream.sample_aspect_ratio : frame.sample_aspect_ratio));
}

DisplayMatrix MatrixOf(const AVStream& stream, const AVFrame& frame)
{
    DisplayMatrix matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (const AVFrameSideData* inFrame = av_frame_get_side_data(&frame, AV_FRAME_DATA_DISPLAYMATRIX);
        !data && inFrame) {
        data = inFrame->data;
        size = inFrame->size;
    }
    if (data && size >= sizeof matrix)
        std::memcpy(matrix.data(), data, sizeof matrix);
    return matrix;
}

} // namespace

DisplayGeometry DisplayGeometry::Of(const AVStream& stream, const AVFrame& frame)
{
    const DisplayMatrix matrix = MatrixOf(stream, frame);
    const double mirror = double(matrix[0]) * matrix[4] < double(matrix[1]) * matrix[3] ? -1 : 1;
    const double degrees = std::round(std::atan2(mirror * matrix[1], mirror * matrix[0]) * 180 / std::numbers::pi);
    const int quarterTurns = int(std::lround(degrees / 90));
    const double rest = (degrees - 90 * quarterTurns) * std::numbers::pi / 180;

    const double width = std::max(1.0, std::round(frame.width * PixelAspect(stream, frame)));
    const double height = frame.height;
    const double a = mirror * width * std::cos(rest);
    const double b = mirror * width * std::sin(rest);
    const double c = -height * std::sin(rest);
    const double d = height * std::cos(rest);

    DisplayGeometry geometry;
    geometry.naturalSize = {int(std::lround(std::abs(a) + std::abs(c))), int(std::lround(std::abs(b) + std::abs(d)))};
    geometry.rotation = (quarterTurns + 4) % 4 * 90;
    geometry.frameToNatural = {
        a, b, c, d, (geometry.naturalSize.width - a - c) / 2, (geometry.naturalSize.height - b - d) / 2};
    return geometry;
}

} // namespace AV
