#include "platform/media/MediaTest.h"

#include "platform/media/encoding/PartPlan.h"

namespace AV {
namespace {

using PartPlanTest = MediaTest;

TEST_F(PartPlanTest, PartsTakeEqualTimeRatherThanEqualFrames)
{
    const std::string first = MakeMovie(Path("a.mp4"), {.seconds = 60, .options = {"-sc_threshold", "0"}}),
                      second = MakeMovie(Path("b.mp4"));
    const auto film = [&](int64_t frames) {
        return Composition{.tracks = {{1, TrackKind::Video, {{first, 1, Frames(0, frames), Frames(0, frames)}}}},
                           .instructions = {{kForever, {{1}}}},
                           .renderSize = {160, 90}};
    };
    // For its first 600 frames, a picture in the picture.
    Composition inset = film(1800);
    inset.tracks.push_back({2, TrackKind::Video, {{second, 1, Frames(0, 30), Frames(0, 600)}}});
    inset.instructions.front().layers.insert(inset.instructions.front().layers.begin(),
                                             {2, {0.25, 0, 0, 0.25, 100, 10}});

    // The source has a key frame every 30 frames, so these parts start on one.
    const PixelSize size{160, 90};
    EXPECT_EQ(PlanParts(film(1800), size, 2), (std::vector<FrameRun>{{0, 900}, {900, 1800}}));
    EXPECT_EQ(PlanParts(film(1800), size, 1), (std::vector<FrameRun>{{0, 1800}}));
    EXPECT_EQ(PlanParts(film(150), size, 2), (std::vector<FrameRun>{{0, 150}})) << "too short to gain";
    EXPECT_EQ(PlanParts(film(180), size, 2), (std::vector<FrameRun>{{0, 90}, {90, 180}}));

    const std::vector<FrameRun> parts = PlanParts(inset, size, 2);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].end, parts[1].first);
    EXPECT_GT(parts[0].end, 600);
    EXPECT_LT(parts[0].end, 900);
}

TEST_F(PartPlanTest, APartThatStartsFarFromAKeyFrameIsShorterByWhatItDecodesToGetThere)
{
    const std::string movie =
        MakeMovie(Path("a.mp4"), {.seconds = 60, .keyFrameDistance = 250, .options = {"-sc_threshold", "0"}});
    const Composition film{.tracks = {{1, TrackKind::Video, {{movie, 1, Frames(0, 1800), Frames(0, 1800)}}}},
                           .instructions = {{kForever, {{1}}}},
                           .renderSize = {160, 90}};
    // Halfway lies 150 pictures past a key frame, each costing about a quarter of an encoded frame to decode: the
    // second part starts some 20 frames later than halfway.
    const std::vector<FrameRun> parts = PlanParts(film, film.renderSize, 2);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_GT(parts[1].first, 910);
    EXPECT_LT(parts[1].first, 930);
}

TEST(PartsFor, TwoOnSixCoresOrMore)
{
    for (const auto& [cores, parts] : {std::pair{1, 1}, {5, 1}, {6, 2}, {15, 2}})
        EXPECT_EQ(PartsFor(cores), parts) << cores;
}

} // namespace
} // namespace AV
