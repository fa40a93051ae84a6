#include "base/Geometry.h"
#include "base/MediaTime.h"
#include "base/TimeUtilities.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace TimelineModel;
using Base::MediaTime;

TEST(TimeUtilities, Texts)
{
    const std::tuple<int64_t, Timecode, const char*> cases[] = {
        {54000, tc30, " 0:01:30.00"},
        {-10, tc30, "-0:00:00.00"},
        {25 * 3600 * 600, Timecode(9), " 25:00:00.00"},
        {85899360, tcCompact, "39:46:05.18"},
        {1800 * 2997, tc2997Drop, " 0:01:00.02"},
        {3200, tcCompact, "5.10"},
        {39200, tcCompact, "1:05.10"},
        {2163200, tcCompact, "1:00:05.10"},
        {36060, tcUnits, "1m 3f"},
        {0, tcUnits, ""},
    };
    for (const auto& [ticks, timecode, text] : cases)
        EXPECT_EQ(TimeUtilities::TimeToTimecode({ticks}, timecode), text);
}

TEST(TimeUtilities, ConversionsTruncate)
{
    EXPECT_EQ(TimeUtilities::SnapTimeToStep({-619}, 20).value, -600);
    EXPECT_EQ(TimeUtilities::SecondsToTime(0.57, tc30), (Time{341, 600}));
    EXPECT_EQ(TimeUtilities::SecondsToTime(0.57, tc2997Drop), (Time{5699, 10000}));
    EXPECT_EQ(TimeUtilities::SecondsToTime(INFINITY, tc30).value, 0);
    for (const auto& [fraction, ticks] : {std::pair{0.5, 500}, {1.5, 1000}, {-0.1, 0}, {NAN, 0}})
        EXPECT_EQ(TimeUtilities::PercentOfTime({1000}, fraction, tc30).value, ticks);
}

TEST(MediaTime, IsExactAcrossTimescales)
{
    EXPECT_EQ((MediaTime{1001, 30000} + MediaTime{20, 600}), (MediaTime{2001, 30000}));
    EXPECT_LT((MediaTime{20, 600}), (MediaTime{1001, 30000}));
    EXPECT_EQ((MediaTime{-3, 2}).Rescaled(1, Base::Rounding::Down).value, -2);
    EXPECT_EQ((MediaTime{5, 3}).Rescaled(1).value, 2);
    EXPECT_TRUE((Base::TimeRange{{0}, {600}}).Intersection({{1, 1}, {600}}).IsEmpty());
}

TEST(AffineTransform, ComposesInOrderAndInverts)
{
    const auto transform = Base::AffineTransform{0, 1, -1, 0, 0, 0}.Then(Base::AffineTransform::Translation(9, 0));
    EXPECT_EQ(transform.Apply(Base::Rect{0, 0, 16, 9}), (Base::Rect{0, 0, 9, 16}));
    EXPECT_EQ(transform.Then(*transform.Inverted()), Base::AffineTransform());
    EXPECT_FALSE(Base::AffineTransform::Scale(0, 1).Inverted());
}
