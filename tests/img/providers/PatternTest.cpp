#include "img/providers/ProviderTest.h"

namespace IMGObjectsStandard {
namespace {

using Support::Pixel;
using Patterns = ProviderTest;

constexpr Pixel kBlack{0, 0, 0};
constexpr Pixel kWhite{255, 255, 255};
constexpr char kBlackToWhite[] = "0;0;0;0;1;1;1;1";

TEST_F(Patterns, GradientFollowsItsStops)
{
    const auto row = [&](Values values) { return Fill(*Make<ImageGradient>(4, 1, values)).pixels; };
    using testing::Each, testing::ElementsAre;
    EXPECT_THAT(row({}),
                ElementsAre(Pixel{0, 255, 127}, Pixel{63, 191, 127}, Pixel{127, 127, 127}, Pixel{191, 63, 127}));
    EXPECT_THAT(row({{"ColorComponents", "0.5;1;1;1"}}), Each(kWhite));
    EXPECT_THAT(row({{"ColorComponents", "x"}, {"AlphaComponents", ""}}), Each(Pixel{127, 127, 127, 191}));
    EXPECT_THAT(row({{"ColorComponents", "0;1;;0;0;1;0;1"}}), Each(Pixel{255, 0, 0}));
    EXPECT_THAT(row({{"ColorComponents", "0.4;0;0;0;0.4;1;1;1"}}), ElementsAre(kBlack, kBlack, kWhite, kWhite));
}

TEST_F(Patterns, GradientShapesSpreadTheColours)
{
    const struct {
        const char* type;
        int column, row, level;
    } samples[] = {
        {"typeCircle", 20, 20, 0},     {"typeCircle", 10, 10, 127}, {"typeParabola", 20, 3, 0},
        {"typeParabola", 10, 10, 63},  {"typeClock", 0, 19, 127},   {"typeClock", 20, 0, 191},
        {"typeFourCorner", 39, 39, 0},
    };
    for (const auto& [type, column, row, level] : samples) {
        const auto gradient = Make<ImageGradient>(40, 40, {{"GradientType", type}, {"ColorComponents", kBlackToWhite}});
        EXPECT_NEAR(Fill(*gradient).At(column, row).red, level, 1) << type;
    }
    EXPECT_FALSE(Make<ImageGradient>(1, 1, {{"GradientType", "typeNone"}})->FillBuffer(nullptr, 4, 4));
}

TEST_F(Patterns, DegenerateValuesDrawTheFirstColourOrNothing)
{
    for (const char* type : {"typeCircle", "typeParabola", "typeSpiral"})
        EXPECT_EQ(Fill(*Make<ImageGradient>(1, 1, {{"GradientType", type}})).At(0, 0), (Pixel{0, 255, 127})) << type;
    Fill(*Make<ImageGradient>(8, 8, {{"GradientType", "typeSpiral"}, {"Turns", 1e300}, {"OffsetX", 1e300}}));

    Fill(*Make<ImageGradient>(0, 3, {{"HighlightThickness", 1.0}}));
    Fill(*Make<ImageChecker>(0, 3));
    Fill(*Make<ImageGlyphCache2>(0, 3));
    Fill(*Make<ImageTextLayer>(0, 3));
}

TEST_F(Patterns, HighlightLightensItsBandOnly)
{
    const auto picture = Fill(*Make<ImageGradient>(
        4, 100, {{"HighlightThickness", 0.1}, {"HighlightCenterY", 0.25}, {"HighlightColorAlpha", 0.5}}));
    EXPECT_EQ(picture.At(2, 25), kWhite);
    EXPECT_GT(picture.At(2, 32).red, 127);
    EXPECT_EQ(picture.At(2, 35), (Pixel{127, 127, 127}));
}

TEST_F(Patterns, CheckerStartsWithItsSecondColour)
{
    const auto board = Fill(*Make<ImageChecker>(100, 30));
    EXPECT_EQ(board.At(0, 0), kWhite);
    EXPECT_EQ(board.At(10, 0), kBlack);
    EXPECT_EQ(board.At(10, 10), kWhite);

    const auto fine =
        Make<ImageChecker>(100, 1, {{"PercentOfWidth", 0.2}, {"FirstColorRed", 1.0}, {"FirstColorGreen", 0.5}});
    EXPECT_EQ(Fill(*fine).At(1, 0), (Pixel{255, 127, 0}));
}

TEST_F(Patterns, MediaImagesDescribeTheirSource)
{
    const auto media = Make<ImageExplicit>(1, 1);
    EXPECT_EQ(media->Parms()["SourceType"].GetValue().AsString(), "srcExplicit");
    EXPECT_EQ(media->Parms()["ImageName"].GetUsage(), 256u);
    EXPECT_EQ(Make<ImageImplicit>(1, 1)->Parms()["SupportedFiles"].GetValue().AsString(), "implicitsource");
    EXPECT_EQ(Make<ImageChecker>(1, 1)->Parms()["ImageName"].GetUsage(), 258u);
}

} // namespace
} // namespace IMGObjectsStandard
