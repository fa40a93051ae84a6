#pragma once

#include "base/MediaTime.h"

#include <utility>

namespace TimelineModel {
class IMedia;
}

namespace RenderModel {

/// How loud a clip's sound is over all that is heard of it: its own span and what it plays into a transition at either
/// end. It rises over its fade-in, holds its volume and falls over its fade-out. Next to a transition, the rise or the
/// fall lasts at least as long as the transition's ramp and meets silence where the sound's material runs out: so the
/// level runs on unbroken from the clip into the transition, and a clip with little to spare fades before it runs dry.
class Loudness {
public:
    /// Over the clip's `span`, with the media's volume and fades.
    Loudness(const TimelineModel::IMedia& media, Base::TimeRange span);

    /// The sound is also heard in a transition before the span, from `materialStart` on, and rises at least over the
    /// length of `ramp`, the transition's own for it, which it does not start before.
    void Enter(Base::TimeRange ramp, Base::MediaTime materialStart);
    /// Likewise after the span, up to `materialEnd` and no later than the end of `ramp`.
    void Leave(Base::TimeRange ramp, Base::MediaTime materialEnd);

    /// Silent outside it.
    Base::TimeRange Heard() const { return _heard; }
    /// Where the rise ends and the fall starts. Fades longer than what is heard share it in proportion.
    Base::MediaTime RiseEnd() const;
    Base::MediaTime FallStart() const;
    /// From 0 to the media's volume.
    float At(Base::MediaTime time) const;

private:
    /// The lengths of the rise and the fall within what is heard.
    std::pair<Base::MediaTime, Base::MediaTime> Fades() const;

    float _volume;
    Base::TimeRange _heard;
    Base::MediaTime _rise;
    Base::MediaTime _fall;
};

} // namespace RenderModel
