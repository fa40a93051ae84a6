#pragma once

#include "img/engine/Enums.h"

namespace IMGEngine {

class ArchiveItem;

/// The span of scene time, in seconds, in which an object is alive. Times within 10 microseconds count as equal.
class ObjectTime {
public:
    ObjectTime() = default;
    /// An end before the start becomes the start.
    ObjectTime(double start, double end);

    double GetStart() const { return _start; }
    double GetEnd() const { return _end; }
    double GetDuration() const { return _end - _start; }
    /// Each setter pushes the other end ahead of it when they would cross.
    void SetStart(double start);
    void SetEnd(double end);
    void Shift(double offset);
    void Scale(double factor);

    /// Both ends are included.
    bool IsAlive(double time) const;
    /// 0 before the start, 1 from the end on.
    double GetCurrentPercent(double time) const;

    bool operator==(const ObjectTime& other) const;

    void Serialize(ArchiveItem& item, ArchiveDirection direction);
    /// Older documents store their times as fractions of the scene's duration.
    static bool IsLegacyElement(const ArchiveItem& item);

private:
    static constexpr long kVersionInSeconds = 2;

    double _start = 0.0;
    double _end = 1.0;
};

} // namespace IMGEngine
