#include "img/providers/ProviderTest.h"

#include <random>

namespace IMGObjectsStandard {
namespace {

using GlyphAtlas = ProviderTest;
using Box = std::array<int32_t, 4>;

std::vector<Box> FreeBoxes(const GlyphMap& map)
{
    std::vector<Box> boxes;
    for (const GlyphRect& rect : map.GetFreeRects())
        boxes.push_back({rect.left, rect.bottom, rect.width, rect.height});
    return boxes;
}

void Paint(ImageGlyphCache2& atlas, IMGEngine::ShapeID2 id, long channel, uint8_t level)
{
    long width = 0, height = 0, rowBytes = 0;
    unsigned char* pixels = nullptr;
    ASSERT_TRUE(atlas.GetGlyphMemory(id, channel, width, height, rowBytes, pixels));
    for (long row = 0; row < height; ++row)
        std::fill_n(pixels + row * rowBytes, width, level);
}

TEST_F(GlyphAtlas, CutsFreeSpaceAndJoinsItAgain)
{
    GlyphMap map(64, 64);
    map.Place({1}, *map.FindFreeRect(12, 12), 12, 12);
    EXPECT_THAT(FreeBoxes(map), testing::ElementsAre(Box{12, 0, 52, 12}, Box{0, 12, 64, 52}));

    GlyphMap other = map;
    EXPECT_TRUE(other.CombineForSize(50, 60));
    EXPECT_THAT(FreeBoxes(other), testing::ElementsAre(Box{12, 0, 52, 64}, Box{0, 12, 12, 52}));

    map.Remove({1});
    map.CombineFreeRects();
    EXPECT_THAT(FreeBoxes(map), testing::ElementsAre(Box{0, 0, 64, 64}));
}

TEST_F(GlyphAtlas, FindsRoomInAPileOfShortRows)
{
    // Each taller glyph starts a row of its own, and leaves the rest of it free beside it.
    const auto atlas = Make<ImageGlyphCache2>(20, 30);
    for (const auto& [id, width, height] : {std::tuple(1, 5, 3), {2, 5, 4}, {3, 5, 5}, {4, 20, 18}})
        ASSERT_TRUE(atlas->AddGlyph({uint64_t(id)}, 0, width, height)) << id;

    // The free rows beside the first three are 3, 4 and 5 high, and no two of them make 12.
    EXPECT_TRUE(atlas->CanAddGlyph({5}, 0, 10, 12));
    ASSERT_TRUE(atlas->AddGlyph({5}, 0, 10, 12));
    double x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(atlas->GetGlyphPosition({5}, 0, x, y, width, height));
    EXPECT_EQ(std::tuple(x, y, width, height), std::tuple(5 / 20.0, 0.0, 10 / 20.0, 12 / 30.0));
    EXPECT_FALSE(atlas->AddGlyph({6}, 0, 6, 12));
}

TEST_F(GlyphAtlas, ShowsGlyphsInUseInTheirChannel)
{
    const auto atlas = Make<ImageGlyphCache2>(64, 64, {{"Margin", 2}});
    ASSERT_TRUE(atlas->AddGlyph({1}, 2, 10, 10));
    double x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(atlas->GetGlyphPosition({1}, 2, x, y, width, height));
    EXPECT_EQ(std::tuple(x, y, width, height), std::tuple(1 / 64.0, 1 / 64.0, 10 / 64.0, 10 / 64.0));

    Paint(*atlas, {1}, 2, 200);
    EXPECT_EQ(Fill(*atlas).At(1, 10), (Support::Pixel{200, 0, 0, 0}));
    EXPECT_EQ(Fill(*atlas).At(1, 11).red, 0);
    EXPECT_FALSE(atlas->AddGlyph({1}, 2, 20, 20));
    EXPECT_FALSE(atlas->CanAddGlyph({2}, 4, 1, 1));

    atlas->ReleaseAllGlyphs(true);
    EXPECT_EQ(Fill(*atlas).At(1, 10).red, 0);
}

TEST_F(GlyphAtlas, ReusesAReleasedPlaceWithoutItsPixels)
{
    const auto atlas = Make<ImageGlyphCache2>(8, 8);
    ASSERT_TRUE(atlas->AddGlyph({1}, 0, 8, 8));
    Paint(*atlas, {1}, 0, 255);
    EXPECT_FALSE(atlas->AddGlyph({2}, 0, 8, 8));
    atlas->ReleaseAllGlyphs(true);
    EXPECT_TRUE(atlas->AddGlyph({2}, 0, 8, 8));
    EXPECT_EQ(Fill(*atlas).At(4, 4).blue, 0);
}

TEST_F(GlyphAtlas, NeverOverlapsGlyphs)
{
    const auto atlas = Make<ImageGlyphCache2>(64, 64, {{"Margin", 2}});
    std::mt19937 random(1);
    for (int round = 0; round < 60; ++round) {
        atlas->ReleaseAllGlyphs(true);
        if (round % 7 == 0)
            atlas->CombineFreeRects();

        std::map<int, long> areas;
        for (int attempt = 0; attempt < 30; ++attempt) {
            const uint8_t id = 1 + random() % 60;
            if (atlas->AddGlyph({id}, 0, 1 + id % 17, 1 + id % 13)) {
                areas[id] = (1 + id % 17) * (1 + id % 13);
                Paint(*atlas, {id}, 0, id);
            }
        }

        std::map<int, long> shown;
        for (const Support::Pixel pixel : Fill(*atlas).pixels)
            ++shown[pixel.blue];
        shown.erase(0);
        ASSERT_EQ(shown, areas);
    }
}

} // namespace
} // namespace IMGObjectsStandard
