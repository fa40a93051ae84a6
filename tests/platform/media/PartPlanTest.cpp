#include "platform/media/MediaTest.h"

#include "platform/media/encoding/PartPlan.h"

namespace AV {
namespace {

using PartPlanTest = MediaTest;

TEST_F(PartPlanTest, PartsTakeEqualTimeRatherThanEqualFrames)
{
    const std::string first = MakeMovie(Path("a.mp4")), second = MakeMovie(Path("b.mp4"));
    const auto film = [&](int64_t frames) {
        return Composition{.tracks = {{1, TrackKind::Video, {{first, 1, Frames(0, 30), Frames(0, frames)}}}},
                           .instructions = {{kForever, {{1}}}},
                           .renderSize = {160, 90}};
    };
    // For its first 600 frames, a picture in the picture.
    Composition inset = film(1800);
    inset.tracks.push_back({2, TrackKind::Video, {{second, 1, Frames(0, 30), Frames(0, 600)}}});
    inset.instructions.front().layers.insert(inset.instructions.front().layers.begin(),
                                             {2, {0.25, 0, 0, 0.25, 100, 10}});

    const PixelSize size{160, 90};
    EXPECT_EQ(PlanParts(film(1800), size, 8), (std::vector<FrameRun>{{0, 900}, {900, 1800}}));
    EXPECT_EQ(PlanParts(film(1800), size, 4), (std::vector<FrameRun>{{0, 1800}})) << "on a small machine";
    EXPECT_EQ(PlanParts(film(150), size, 8), (std::vector<FrameRun>{{0, 150}})) << "too short to gain";
    EXPECT_EQ(PlanParts(film(180), size, 8), (std::vector<FrameRun>{{0, 90}, {90, 180}}));

    const std::vector<FrameRun> parts = PlanParts(inset, size, 8);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].end, parts[1].first);
    EXPECT_GT(parts[0].end, 600);
    EXPECT_LT(parts[0].end, 900);
}

} // namespace
} // namespace AV
