#pragma once

#include <vector>

namespace Content {

/// How a value gets to a key: the two inner points of a Bézier curve from (0, 0) to (1, 1).
struct Ease {
    double x1, y1, x2, y2;

    bool operator==(const Ease&) const = default;
};

constexpr Ease kSteady{0.25, 0.25, 0.75, 0.75};
constexpr Ease kGlide{0.55, 0, 0.3, 1};
/// Fast at first, then a long settling: for entrances.
constexpr Ease kArrive{0.16, 0.84, 0.3, 1};
/// Gathers speed: for exits.
constexpr Ease kLeave{0.55, 0, 0.85, 0.4};
/// Goes a little too far and comes back.
constexpr Ease kSpring{0.3, 1.55, 0.6, 1};

struct Key {
    double time;
    double value;
    Ease ease = kGlide;
};

using Curve = std::vector<Key>;

/// Seconds of the scene at its own duration.
struct Span {
    double start;
    double end;

    constexpr Span operator+(double delay) const { return {start + delay, end + delay}; }
};

inline Curve Arrive(Span span, double from, double to, Ease ease = kArrive)
{
    return {{span.start, from}, {span.end, to, ease}};
}

/// Comes from `away`, rests at `home`, and goes back.
inline Curve Visit(Span entrance, Span exit, double away, double home, Ease ease = kArrive)
{
    return {{entrance.start, away}, {entrance.end, home, ease}, {exit.start, home}, {exit.end, away, kLeave}};
}

} // namespace Content
