#include "img/engine/Stage.h"
#include "img/engine/ValueUtilities.h"
#include "img/objects/StandardTypes.h"
#include "support/nemo/NodeGraph.h"

namespace IMGObjectsStandard {
namespace {

using Support::IsNear;
using Support::Picture;
using Support::Pixel;

class ShaderTest : public IMGEngine::Stage {
protected:
    static constexpr int kSize = 100;

    ShaderTest()
        : Stage(StandardTypes())
    {
    }

    /// Runs a shader object's texts and uniforms in a custom filter node.
    Picture Draw(const char* type, Values values, const std::vector<Picture>& pictures)
    {
        const IMGEngine::ObjectPtr shader = graph->CreateObject(type);
        Set(shader, values);
        const auto text = [&](long index) { return shader->Parms()[index].GetValue().AsString(); };

        Support::NodeParameters parameters = {{"PixelParameters", text(Shader::NemoAdditionalParameters)},
                                              {"PixelOperation", text(Shader::NemoPixelOperation)}};
        const auto fields = IMGEngine::ValueUtilities::SplitList(text(Shader::Parameters3DServer));
        for (size_t field = 0; field < fields.size(); field += 4)
            parameters.emplace_back(fields[field], Calc(shader, fields[field].c_str()));

        std::vector<Support::NodePtr> inputs;
        for (const Picture& picture : pictures)
            inputs.push_back(nodes.AddPicture(picture));
        nodes.Show(nodes.Add("CustomFilterNode", parameters, inputs));
        return nodes.Render();
    }

    static Picture Flat(Pixel colour) { return Picture::Filled(kSize, kSize, colour); }

    Support::NodeGraph nodes{kSize, kSize};
};

TEST_F(ShaderTest, FlatColoursComeOutAsComputed)
{
    const Pixel colour{40, 120, 200, 255};
    for (const char* type :
         {"Blur", "GaussianBlur", "LinearBlur", "RadialBlur", "RadialBlurDir", "ShapeAndFill", "GradientWipe"}) {
        for (const double samples : {0.0, 2.5, 6.0})
            EXPECT_TRUE(IsNear(Draw(type, {{"Samples", samples}}, {Flat(colour)}).At(50, 50), colour)) << type;
    }
    EXPECT_TRUE(IsNear(Draw("GlyphShader", {{"Channel", 2.0}}, {Flat(colour)}).At(9, 9), {200, 200, 200, 200}));
    EXPECT_TRUE(IsNear(Draw("LumaKeyer", {}, {Flat({128, 128, 128, 255})}).At(9, 9), {64, 64, 64, 128}));
    EXPECT_TRUE(IsNear(Draw("LumaKeyer", {}, {Flat({255, 0, 0, 255})}).At(9, 9), {76, 0, 0, 76}));
}

TEST_F(ShaderTest, GradientWipeFadesAcrossItsBandOrCutsWithoutOne)
{
    const struct {
        double softness;
        uint8_t red, alpha;
    } cases[] = {{0.1, 102, 0}, {0.1, 128, 132}, {0.1, 153, 255}, {0, 126, 0}, {0, 129, 255}};
    for (const auto& [softness, red, alpha] : cases) {
        const Picture result = Draw("GradientWipe", {{"Progress", 0.5}, {"Softness", softness}},
                                    {Flat({255, 255, 255, 255}), Flat({red, 0, 0, 255})});
        EXPECT_TRUE(IsNear(result.At(9, 9), {alpha, alpha, alpha, alpha}));
    }
}

TEST_F(ShaderTest, DirectedBlursSmearToTheirSide)
{
    const Pixel white{255, 255, 255, 255};
    Picture line = Flat({0, 0, 0, 255});
    for (int y = 0; y < kSize; ++y)
        line.At(50, y) = white;

    EXPECT_TRUE(IsNear(Draw("LinearBlur", {{"Samples", 1.0}, {"Strength", 0.01}}, {line}).At(51, 9), white));

    const Picture oneWay = Draw("RadialBlurDir", {{"Step", 0.01}}, {line});
    const Picture otherWay = Draw("RadialBlurDir", {{"Step", 0.01}, {"Direction", false}}, {line});
    EXPECT_FALSE(IsNear(oneWay.At(49, 9), oneWay.At(51, 9)));
    EXPECT_TRUE(IsNear(oneWay.At(49, 9), otherWay.At(51, 9)));
}

TEST_F(ShaderTest, PresetsNameNodesAndInputsThatExist)
{
    for (const char* type : {"Plane", "Peel", "PIP", "Wipe", "BoxBlurFilter", "ImageFilter"}) {
        const IMGEngine::ObjectPtr object = graph->CreateObject(type);
        const bool isFilter = object->IsKindOf("Filter");
        const auto node = nodes.Add(object->Parms()[isFilter ? "NemoFilter" : "NemoObject"].GetValue().AsString());
        ASSERT_TRUE(node) << type;
        const auto fields =
            IMGEngine::ValueUtilities::SplitList(object->Parms()["NemoParameters"].GetValue().AsString());
        for (size_t field = isFilter ? 0 : 1; field < fields.size(); field += isFilter ? 1 : 5)
            EXPECT_NE(node->GetParameterType(fields[field]), Nemo::vtEmpty) << type << ' ' << fields[field];
    }
}

} // namespace
} // namespace IMGObjectsStandard
