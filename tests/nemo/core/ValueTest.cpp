#include "nemo/core/Value.h"
#include "nemo/core/LogTimer.h"
#include "nemo/core/PlaneMesh.h"
#include "nemo/core/ShaderTemplates.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Nemo;
using testing::Each, testing::FieldsAre, testing::FloatNear, testing::HasSubstr, testing::Pointwise;

namespace {

TEST(Value, ConvertsBetweenNumbers)
{
    EXPECT_EQ(int16_t(Value(70000)), 4464);
    EXPECT_EQ(int32_t(Value(-1.5)), -1);
    EXPECT_EQ(int32_t(Value(int64_t(0x1'0000'0005))), 5);
    EXPECT_EQ(int32_t(Value(1e20f)), INT32_MAX);
    EXPECT_EQ(int16_t(Value(1e20)), -1);
    EXPECT_EQ(int64_t(Value(std::nan(""))), 0);
    EXPECT_EQ(double(Value(Float3{2.5f, 1, 1})), 2.5);
    EXPECT_EQ(double(Value("7")), 0);
}

TEST(Value, IsEqualOnlyWithinOneKind)
{
    EXPECT_NE(Value(1), Value(int64_t(1)));
    EXPECT_NE(Value(""), Value::FromData());
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(0.0f), Value(-0.0f));
    EXPECT_EQ(Value().GetType(), vtEmpty);
    EXPECT_EQ(Value("text").GetType(), vtString);
}

TEST(Matrix, AppliesTheNewestTransformFirst)
{
    Matrix matrix;
    matrix.Translate(1, 2, 3);
    matrix.RotateZ(90);
    matrix.Scale(2, 4, 8);
    EXPECT_THAT(matrix.m, Pointwise(FloatNear(1e-6f), {0, -4, 0, 1, 2, 0, 0, 2, 0, 0, 8, 3, 0, 0, 0, 1}));

    matrix.Inverse();
    EXPECT_THAT(matrix.m,
                Pointwise(FloatNear(1e-6f), {0., .5, 0., 0., -.25, 0., 0., 0., 0., 0., .125, 0., 0., 0., 0., 1.}));
}

TEST(Matrix, ProjectsDepthToTheRangeZeroToOne)
{
    Matrix matrix;
    matrix.SetProjection(90, 2, 1, 100, 0, 0);
    constexpr double depth = -100. / 99;
    EXPECT_THAT(matrix.m,
                Pointwise(FloatNear(1e-6f), {.5, 0., 0., 0., 0., 1., 0., 0., 0., 0., depth, depth, 0., 0., -1., 0.}));
}

TEST(PlaneMesh, DrawsItsCellsInTheOrderAskedFor)
{
    const std::pair<CellOrder, std::vector<uint16_t>> firstTwoCells[] = {
        {coRowsUpwards, {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}},
        {coColumnsRightwards, {0, 1, 3, 1, 4, 3, 3, 4, 6, 4, 7, 6}},
        {coColumnsLeftwards, {1, 2, 5, 1, 5, 4, 4, 5, 8, 4, 8, 7}},
        {coRowsDownwards, {3, 7, 6, 3, 4, 7, 4, 8, 7, 4, 5, 8}},
    };
    for (const auto& [order, expected] : firstTwoCells) {
        const PlaneMesh mesh = GenerateTesselatedPlane(3, order);
        EXPECT_EQ(std::vector(mesh.indices.begin(), mesh.indices.begin() + 12), expected);
        EXPECT_THAT(GenerateNormals(mesh.positions, mesh.indices), Each(Float3{0, 0, 1}));
    }
}

TEST(ShaderTemplates, SwitchOnTheSetsInUseInSnippetsToo)
{
    std::string code(GetStandardTemplate(sctPixel));
    DoStandardReplacements(code, txuFloat1 | UseSet(1, txuSampleFill),
                           {{"PixelOperation", "//FIL color = texture2D(FILSAM, FILCRD);"}});

    EXPECT_THAT(code, HasSubstr("\nvarying float OutTexCoord0;"));
    EXPECT_THAT(code, HasSubstr("//SM0uniform"));
    EXPECT_THAT(code, HasSubstr("\nuniform sampler2D sampler1;"));
    EXPECT_THAT(code, HasSubstr("  color = texture2D(sampler1, OutTexCoord1);"));
}

TEST(LogTimer, LeavesTheFirstRunOutOfTheExtremes)
{
    EXPECT_THAT((LogTimer::TimerData{.startTicks = {0, 10, 30}}.Summarize(1000)), FieldsAre(2, 10, 20, 20, 15, 30));
    EXPECT_THAT((LogTimer::TimerData{.startTicks = {0, 10, 20}, .stopTicks = {9, 11, 22}}.Summarize(1000)),
                FieldsAre(3, 9, 1, 2, 4, 12));
}

} // namespace
