#pragma once

#include "base/TimeUtilities.h"

/// How far apart the ruler's labelled marks are, in ticks, and into how many parts the small marks divide that.
struct RulerSpacing {
    int64_t timeIncrement = 0;
    int64_t subIncrementCount = 0;

    bool operator==(const RulerSpacing&) const = default;
};

/// How the timeline maps the project's ticks to points at one zoom.
struct TimelineScale {
    /// At a zoom of 1.
    static constexpr double kTicksPerPixel = 10;

    double zoom = 1;
    TimelineModel::Timecode timecode = TimelineModel::tc30;

    /// The zoom at which `ticks` span `pixels`.
    static double zoomToFit(int64_t ticks, double pixels) { return pixels / (double(ticks) / kTicksPerPixel); }

    int64_t frameStep() const { return TimelineModel::TimeUtilities::GetTimeStepForTimecode(timecode); }
    int64_t timescale() const { return TimelineModel::TimeUtilities::GetTimeScaleForTimecode(timecode); }

    double ticksPerPixel() const { return kTicksPerPixel / zoom; }
    double timeValueToPixels(int64_t value) const { return double(value) / kTicksPerPixel * zoom; }
    /// Truncates towards zero.
    int64_t pixelsToTimeValue(double pixels) const { return static_cast<int64_t>(pixels * kTicksPerPixel / zoom); }
    double pixelsToSeconds(double pixels) const { return double(pixelsToTimeValue(pixels)) / double(timescale()); }
    /// The start of the frame at that position; never negative.
    TimelineModel::Time frameAt(double pixels) const;

    RulerSpacing rulerSpacing(double paneWidth) const;
};
