#include "img/engine/TimeCurve.h"

#include "img/engine/Archive.h"

#include <gmock/gmock.h>

#include <cmath>

namespace IMGEngine {
namespace {

constexpr double kDefault = 777;

CurveKey Key(CurveKeyType type, double time, double value)
{
    return {type, time, value, 0, 0, 0, 0};
}

TimeCurve Curve(std::initializer_list<CurveKey> keys, TimeCurveBehavior outside = tcbConstant)
{
    TimeCurve curve("PositionX", outside, outside);
    for (const CurveKey& key : keys)
        curve.SetKey(key);
    return curve;
}

double At(const TimeCurve& curve, double time, double min = 0, double max = 0)
{
    return curve.CalculateValue(time, kDefault, min, max, 0);
}

TEST(TimeCurve, ContinuesOutsideItsKeysAsItsBehaviorsSay)
{
    const struct {
        TimeCurveBehavior behavior;
        double atMinusOne, atTwoAndAHalf, atFive;
    } cases[] = {
        {tcbDefault, kDefault, kDefault, kDefault},
        {tcbConstant, 10, 30, 30},
        {tcbLinear, 0, 35, 60},
        {tcbRepeat, 20, 15, 20},
        {tcbPingPong, 20, 25, 20},
        {tcbProgressive, 0, 35, 60},
        {TimeCurveBehavior(99), 10, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behavior);
        const TimeCurve curve = Curve({Key(cktLinear, 2, 30), Key(cktLinear, 0, 10)}, c.behavior);
        EXPECT_DOUBLE_EQ(At(curve, 1), 20);
        EXPECT_DOUBLE_EQ(At(curve, -1), c.atMinusOne);
        EXPECT_DOUBLE_EQ(At(curve, 2.5), c.atTwoAndAHalf);
        EXPECT_DOUBLE_EQ(At(curve, 5), c.atFive);
    }
    EXPECT_EQ(At(Curve({Key(cktLinear, 1, 10), Key(cktLinear, 3, 30)}, tcbRepeat), 4), 10) << "the phase counts from 0";
}

TEST(TimeCurve, TheLaterKeyDecidesHowASegmentRuns)
{
    const TimeCurve jump = Curve({Key(cktLinear, 0, 1), Key(cktJump, 1, 2)});
    EXPECT_EQ(At(jump, 0.999), 1);
    EXPECT_EQ(At(jump, 1), 2);

    // Flat handles of a third make the smooth step 3t² - 2t³.
    const double third = 1.0 / 3;
    const TimeCurve eased = Curve({{cktBezier, 0, 0, 0, 0, third, 0}, {cktBezier, 1, 1, third, 0, 0, 0}});
    EXPECT_NEAR(At(eased, 0.25), 0.15625, 1e-4);

    // After a key without handles the first control point lies a third of the way on, a third of the in-handle up:
    // here the control times are evenly spaced, so the value is the cubic 3s³ - 3s(1 - s)² at s = t.
    const TimeCurve borrowed = Curve({Key(cktLinear, 0, 0), {cktBezier, 1, 3, third, -3, 0, 0}});
    EXPECT_NEAR(At(borrowed, 0.25), -0.375, 1e-4);
    EXPECT_NEAR(At(borrowed, 0.5), 0, 1e-4);
}

TEST(TimeCurve, DegenerateHandlesGiveFiniteValues)
{
    const TimeCurve plain = Curve({Key(cktBezier, 0, 1), Key(cktBezier, 1, 2)}, tcbLinear);
    EXPECT_EQ(At(plain, -1), 1);
    EXPECT_EQ(At(plain, 2), 2);
    EXPECT_TRUE(std::isfinite(At(Curve({{cktBezier, 0, 0, 0, 0, 1e200, 0}, {cktBezier, 1, 1, 1e200, 0, 0, 0}}), 0.3)));
}

TEST(TimeCurve, ClampsItsValuesButNotTheDefault)
{
    const TimeCurve curve = Curve({Key(cktLinear, 0, -5)});
    EXPECT_EQ(At(curve, 9, -2, 2), -2);
    EXPECT_EQ(At(curve, 9, -9, -7), -7);
    EXPECT_EQ(At(curve, 9, TimeCurve::kNoBound, 2), -5);
    EXPECT_EQ(At(Curve({}), 9, 0, 1), kDefault);
}

TEST(TimeCurve, ReadsBackWhatItWrote)
{
    CurveKey bezier(cktBezier, 1.234567, 4, 0.25, -1, 0.5, 2);
    bezier.SetCont(true);
    TimeCurve curve = Curve({Key(cktJump, -1, 3), bezier, Key(cktLinear, 123.456789, 0)}, tcbPingPong);
    Archive written("", "", "", adWrite);
    curve.Serialize(written.GetRootItem().AddChild({}), adWrite);

    Archive read("", "", "", adRead);
    ASSERT_TRUE(read.ReadArchiveFromString(written.WriteArchiveToString()));
    TimeCurve copy;
    copy.Serialize(read.GetRootItem().Children().at(0), adRead);

    EXPECT_EQ(copy.GetKeys(), curve.GetKeys());
    EXPECT_EQ(copy.GetKey(0).GetTimeL(), -99999);
    EXPECT_EQ(copy.GetName(), "PositionX");
    EXPECT_EQ(At(copy, 200), At(curve, 200));
}

TEST(CurveKey, ReadsAnElementWithGapsAndNonsense)
{
    ArchiveItem element;
    element.AddAttribute("Type", "cktUnheardOf");
    element.AddAttribute("Time", "1e30");
    CurveKey key;
    key.Serialize(element, adRead);
    EXPECT_EQ(key.GetType(), cktBezier);
    EXPECT_EQ(key.GetTimeL(), INT32_MAX);
}

} // namespace
} // namespace IMGEngine
