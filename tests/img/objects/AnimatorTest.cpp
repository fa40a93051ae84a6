#include "img/objects/Fader.h"
#include "img/objects/ParmOscillate.h"
#include "img/objects/ParmRamp.h"
#include "img/objects/ParmRand.h"
#include "img/objects/SineDecay.h"
#include "img/objects/Transformer.h"

#include "img/engine/Stage.h"
#include "img/engine/StageTypes.h"

namespace IMGObjectsStandard {
namespace {

using namespace IMGEngine;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

class AnimatorTest : public Stage {
protected:
    AnimatorTest()
        : Stage({StageTypes::Scene::MyType::ConstructType, StageTypes::TextLayer::MyType::ConstructType,
                 Fader::MyType::ConstructType, ParmOscillate::MyType::ConstructType, ParmRamp::MyType::ConstructType,
                 ParmRand::MyType::ConstructType, SineDecay::MyType::ConstructType, Transformer::MyType::ConstructType})
    {
        object->AddDynamicParameter("Level", 50.0, "slider,0,100");
    }

    /// The object's calc value in one frame for each progress.
    std::vector<double> Play(const char* name, std::initializer_list<double> progresses)
    {
        std::vector<double> values;
        for (const double progress : progresses) {
            RunFrame(progress * graph->GetDuration());
            values.push_back(Calc(object, name));
        }
        return values;
    }

    static auto Are(std::vector<double> values) { return Pointwise(DoubleNear(1e-3), std::move(values)); }

    ObjectPtr object = Add("Transform", scene, {{"PositionX", 1.0}, {"PositionY", 2.0}, {"ScaleX", 2.0}});
};

TEST_F(AnimatorTest, FaderFadesItemsInTurnOrTheWholeObject)
{
    const auto text = std::static_pointer_cast<StageTypes::TextLayer>(Add("TextLayer", scene));
    text->SetLetterCount(4);
    Add("Fader", text, {{"AffectsDivision", "Letters"}, {"MultiTiming", 1.0}});
    Add("Fader", text, {{"OpacityStart", 0.0}, {"OpacityEnd", 1.0}});
    RunFrame(3.75);

    EXPECT_THAT(CalcOfItems(text, "Letters", "ObjectColorAlpha"), ElementsAre(0, 0.5, 1, 1));
    EXPECT_EQ(Calc(text, "ObjectColorAlpha"), 0.375);
}

TEST_F(AnimatorTest, TransformerTouchesOnlyWhatItChanges)
{
    const ObjectPtr transformer = Add("Transformer", object, {{"FinalScaleX", 1.0}, {"FinalPositionY", 2.0}});
    EXPECT_THAT(Play("ScaleX", {0, 0.5, 1}), ElementsAre(2, 3, 4));
    EXPECT_THAT(Play("PositionY", {0, 0.5, 1}), ElementsAre(2, 3, 4));
    EXPECT_EQ(transformer->Parms()["ModifyParameters"].GetValue().AsString(), "PositionY;ScaleX");
}

TEST_F(AnimatorTest, RampRunsBetweenFractionsOfTheRange)
{
    Add("ParmRamp", object, {{"ModifyParameters", "Unknown,Level"}, {"ValueStart", 0.25}, {"ValueEnd", 1.25}});
    EXPECT_THAT(Play("Level", {0, 0.5, 1}), Are({25, 75, 125}));
}

TEST_F(AnimatorTest, OscillatorFollowsItsWave)
{
    const ObjectPtr oscillator =
        Add("ParmOscillate", object, {{"ModifyParameters", "Level"}, {"ValueMin", 0.2}, {"ValueMax", 0.6}});
    const std::pair<const char*, std::vector<double>> waves[] = {
        {"wsSine", {40, 60, 40, 20, 40}}, {"wsSquare", {60, 60, 60, 20, 20}}, {"wsSawtooth", {40, 50, 20, 30, 40}},
        {"wsRamp", {40, 30, 60, 50, 40}}, {"unknown", {40, 40, 40, 40, 40}},  {"wsTriangle", {40, 60, 40, 20, 40}},
    };
    for (const auto& [shape, values] : waves) {
        Set(oscillator, {{"WaveShape", shape}});
        EXPECT_THAT(Play("Level", {0, 0.25, 0.5, 0.75, 1}), Are(values)) << shape;
    }

    Set(oscillator, {{"Phase", 0.125}, {"Speed", 2.0}});
    EXPECT_THAT(Play("Level", {0, 0.25, 0.5}), Are({60, 20, 60}));
}

TEST_F(AnimatorTest, SineDecayBobsAlongItsDirection)
{
    const ObjectPtr sine = Add("SineDecay", object);
    EXPECT_THAT(Play("PositionY", {0.25, 0.5, 0.75}), Are({2.4, 2, 1.6}));
    EXPECT_EQ(Calc(object, "PositionX"), 1);

    Set(sine, {{"Direction", 90.0}, {"Decay", 1.0}});
    EXPECT_THAT(Play("PositionX", {0.25, 0.75}), Are({0.7, 1.1}));
}

TEST_F(AnimatorTest, RandomWalkRepeatsForOneSeed)
{
    const ObjectPtr walker =
        Add("ParmRand", object, {{"ModifyParameters", "Level"}, {"ApplyMode", "amAddSub"}, {"Noise", 0.5}});
    const auto play = [&] { return Play("Level", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}); };
    const std::vector<double> first = play();
    EXPECT_EQ(play(), first);
    Set(walker, {{"Seed", 1}});
    EXPECT_NE(play(), first);

    // Three equal steps go towards each target.
    Set(walker, {{"ApplyMode", "amSub"}, {"Noise", 0.0}});
    const std::vector<double> down = play();
    const double step = 50 - down[0];
    EXPECT_GT(step, 0);
    EXPECT_NEAR(down[2], 50 - 3 * step, 1e-9);
    EXPECT_NE(down[3], 50 - 4 * step);

    Set(walker, {{"Amount", 1000.0}});
    EXPECT_EQ(play().back(), 0) << "the range bounds the walk";

    Set(walker, {{"ApplyMode", "amMult"}, {"Amount", 0.0}, {"Freq", 1e-300}});
    EXPECT_FALSE(std::isnan(Play("Level", {0.5}).back()));
}

} // namespace
} // namespace IMGObjectsStandard
