#include "img/engine/ImageProvider.h"

#include "img/engine/Stage.h"
#include "img/engine/StageTypes.h"

namespace IMGEngine {
namespace {

class ImageProviderTest : public Stage {
protected:
    ImageProviderTest()
        : Stage({StageTypes::Scene::MyType::ConstructType})
    {
    }
};

TEST_F(ImageProviderTest, FollowsTheScenesRasterAndFillsOnlyItsPixels)
{
    const auto image = std::static_pointer_cast<ImageProvider>(Add("ImageProvider", scene));
    EXPECT_EQ(Calc(image, "Width"), 100);
    Set(scene, {{"SceneWidth", 1}, {"SceneHeight", 5}});
    graph->SetResolution(1, 5, 1);

    constexpr long pitch = 5;
    std::vector<unsigned char> pixels(5 * pitch);
    EXPECT_TRUE(image->FillBuffer(pixels.data(), 4, pitch));
    EXPECT_THAT(std::span(pixels).last(2 * pitch), testing::ElementsAre(127, 127, 127, 255, 0, 128, 128, 128, 255, 0));
}

TEST_F(ImageProviderTest, AsksForAFillOnlyAfterAChange)
{
    const ObjectPtr image = Add("ImageProvider", scene);
    RunFrame(0);
    Set(image, {{"IsContentChanged", false}});
    RunFrame(1);
    EXPECT_FALSE(Calc(image, "IsContentChanged"));

    Set(image, {{"Opacity", 0.5}});
    RunFrame(2);
    EXPECT_TRUE(Calc(image, "IsContentChanged"));
}

} // namespace
} // namespace IMGEngine
