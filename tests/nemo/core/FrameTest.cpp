#include "platform/gl/GLDrawable.h"
#include "support/nemo/NodeGraph.h"

using namespace Nemo;
using namespace Support;

namespace {

/// One-pixel stripes both ways, with no two rows or channels alike.
Picture Stripes(int width, int height)
{
    Picture picture = Picture::Filled(width, height, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = {uint8_t(x % 2 * 255), uint8_t(y % 2 * 255), uint8_t(x + y)};
    }
    return picture;
}

TEST(Frame, PassesAPictureThroughByteForByte)
{
    const Picture stripes = Stripes(1280, 720);
    NodeGraph graph(1280, 720);
    const NodePtr input = graph.AddPicture(stripes);
    graph.Show(input);
    EXPECT_TRUE(PicturesMatch(graph.Render(), stripes, 0));

    graph.Show(graph.Stack({graph.Add("PlaneNode", {}, {input})}));
    EXPECT_TRUE(PicturesMatch(graph.Render(), stripes, 0));
}

} // namespace
