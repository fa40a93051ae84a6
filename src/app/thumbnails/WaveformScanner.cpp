#include "app/thumbnails/WaveformScanner.h"

#include "base/Log.h"

#include <algorithm>

namespace {

constexpr int valuesExaminedPerPoint = 20;
constexpr int levelsPerByte = 128;

} // namespace

WaveformScanner::WaveformScanner(int64_t valueCount, int64_t pointCount, double pointsPerSecond)
    : _valuesPerPoint(double(valueCount) / double(pointCount))
    , _step(std::max<int64_t>(1, int64_t(_valuesPerPoint / valuesExaminedPerPoint)))
    , _result{std::vector<uint8_t>(2 * pointCount), size_t(pointCount), pointsPerSecond}
{
}

void WaveformScanner::scan(std::span<const int16_t> values)
{
    const int64_t first = _scanned;
    _scanned += std::ssize(values);

    for (int64_t index = first; index < _scanned;) {
        if (double(_covered) < _valuesPerPoint) {
            _lowest = std::min<int>(_lowest, values[index - first]);
            _highest = std::max<int>(_highest, values[index - first]);
            _covered += _step;
            index += _step;
        } else if (_point < _result.sampleCount) {
            finishPoint();
            // Back to the next point's own start, so that whole steps add up to no drift.
            index = std::max(first, int64_t(double(_point) * _valuesPerPoint) + _step);
        } else {
            PI_LOG(AREA_UIPICONMANAGER, LOG_ERROR, "INTERNAL ERROR: exceeding number of waveform samples");
            return;
        }
    }
}

void WaveformScanner::finishPoint()
{
    _result.data[2 * _point] = uint8_t(std::min(-_lowest / levelsPerByte, 255));
    _result.data[2 * _point + 1] = uint8_t(_highest / levelsPerByte);
    ++_point;
    _covered = _lowest = _highest = 0;
}
