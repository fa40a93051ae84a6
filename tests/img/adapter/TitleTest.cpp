#include "base/NotificationCenter.h"
#include "img/adapter/SceneTest.h"

#include <future>

using namespace IMGEngine;

namespace {

class TitleTest : public SceneTest {
protected:
    ObjectPtr AddWhiteText(const std::string& text, const Settings& settings = {}, const ObjectPtr& parent = nullptr)
    {
        return _maker.AddText(text, _maker.AddFont(72), _maker.AddLook({Fill(kWhite)}), settings, parent);
    }

    ObjectPtr AddStyledText(const std::string& text)
    {
        const ObjectPtr look = _maker.AddLook({Fill(kBlue, {{"OffsetX", 0.02}, {"OffsetY", -0.03}, {"Blur", 0.1}}),
                                               Fill(kRed, {{"Size", 1.1}}), Fill(kWhite)});
        return _maker.AddText(text, _maker.AddFont(72), look);
    }

    std::shared_ptr<IMGAdapter::IIMGTextLayer> TextOf(const ObjectPtr& layer)
    {
        return _player->Engine().GetSceneEdit()->GetObjectByID(layer->GetObjectID())->GetTextLayer();
    }
};

TEST_F(TitleTest, ShadowEdgeAndFaceAreStackedOverAPicture)
{
    _maker.AddDropZone("MediaLayer");
    AddStyledText("Hill TEL");
    Play(1280, 720).SetInput(0, Picture::Filled(2, 2, kGreen));
    const Picture frame = _player->Draw();

    const Area face = AreaOf(frame, kWhite), edge = AreaOf(frame, kRed), shadow = AreaOf(frame, kBlue, 90);
    EXPECT_NEAR(face.CenterX(), 0.5, 0.01);
    EXPECT_NEAR(face.CenterY(), 0.5, 0.03);
    EXPECT_NEAR(edge.CenterX(), face.CenterX(), 0.002);
    EXPECT_GT(edge.Width(), face.Width() + 0.004);
    EXPECT_GT(shadow.right, edge.right);
    EXPECT_GT(shadow.bottom, edge.bottom);
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.05, 0.05), kGreen));
}

TEST_F(TitleTest, TextIsUprightAndSharp)
{
    AddWhiteText("LLL");
    const Picture frame = Play(1280, 720).Draw();
    const Area text = AreaOf(frame, kWhite);
    EXPECT_TRUE(IsNear(PixelAt(frame, text.right - 0.003, text.bottom - 0.003), kWhite));
    EXPECT_TRUE(IsNear(PixelAt(frame, text.right - 0.003, text.top + 0.003), kBlack));

    // Each side of the three stems takes two pixels at most to get from black to white.
    int greyCount = 0;
    for (int x = 0; x < frame.width; ++x) {
        const int level = frame.At(x, int(text.CenterY() * frame.height)).red;
        greyCount += level > 16 && level < 240;
    }
    EXPECT_LE(greyCount, 12);
}

TEST_F(TitleTest, AShapeIsCutOutOfItsGradient)
{
    const ObjectPtr gradient = _maker.Add("ImageGradient", {{"ColorComponents", "0.0;1.0;0.0;0.0;1.0;0.0;0.0;1.0"}});
    const ObjectPtr look = _maker.AddLook(
        {Fill({128, 128, 128}, {{"OffsetX", 0.3}}), {{"FillType", "ftImage"}, {"FillImage", gradient->GetObjectID()}}});
    _maker.Add("ShapeLayer", {{"ShapeType", "stEllipse"}, {"LookID", look->GetObjectID()}});
    const Picture frame = Play().Draw();

    EXPECT_TRUE(IsNear(PixelAt(frame, 0.26, 0.5), kRed, 20));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.5, 0.5), {128, 0, 128}, 10));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.74, 0.5), kBlue, 20));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.9, 0.5), {128, 128, 128}));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.28, 0.28), kBlack));
}

TEST_F(TitleTest, LettersFadeInOneByOne)
{
    const Settings fadeIn{
        {"AffectsDivision", "Letters"}, {"MultiTiming", 1.0}, {"OpacityStart", 0.0}, {"OpacityEnd", 1.0}};
    _maker.Add("Fader", fadeIn, AddWhiteText("HHHH"));
    ScenePlayer& player = Play(640, 360);

    EXPECT_EQ(AreaOf(player.Draw(0), kWhite).pixelCount, 0);
    const Area all = AreaOf(player.Draw(4), kWhite), half = AreaOf(player.Draw(2), kWhite);
    EXPECT_NEAR(half.left, all.left, 0.003);
    EXPECT_NEAR(half.right, all.CenterX(), 0.02);
    EXPECT_EQ(player.GetRebuildCount(), 0);
}

TEST_F(TitleTest, ARollCarriesItsTextUpThroughTheFrame)
{
    _maker.Add("RollAndCrawl", {}, AddWhiteText("ONE\nTWO", {{"JustifyVertical", "tjvTop"}, {"PositionY", 0.5}}));
    ScenePlayer& player = Play();

    EXPECT_EQ(AreaOf(player.Draw(0), kWhite).pixelCount, 0);
    const Area early = AreaOf(player.Draw(1.5), kWhite), late = AreaOf(player.Draw(2.5), kWhite);
    EXPECT_GT(early.CenterY(), 0.55);
    EXPECT_LT(late.CenterY(), 0.45);
    EXPECT_NEAR(early.Height(), late.Height(), 0.02);
    EXPECT_EQ(AreaOf(player.Draw(4), kWhite).pixelCount, 0);
    EXPECT_EQ(player.GetRebuildCount(), 0);
}

TEST_F(TitleTest, AGroupMovesItsLayersAndAsAButtonTintsThem)
{
    const ObjectPtr group = _maker.Add("GroupLayer", {{"PositionX", -0.25}, {"ScaleX", 0.5}, {"ScaleY", 0.5}});
    AddPlane(kRed, {}, group);
    AddWhiteText("HH", {}, group);
    ScenePlayer& player = Play(640, 360);

    const Picture frame = player.Draw();
    EXPECT_NEAR(AreaOf(frame, kRed).right, 0.5, 0.005);
    EXPECT_NEAR(AreaOf(frame, kWhite).CenterX(), 0.25, 0.01);
    player.Engine().GetGeometry()->CalculateGeometryBounds();
    player.Draw(1);
    EXPECT_EQ(player.GetRebuildCount(), 0);

    player.Engine().SetParmString(group->GetObjectID(), "ButtonHighlight", "dhAlpha");
    player.Engine().SetParmString(group->GetObjectID(), "DVDSimulate", "dsActive");
    player.Engine().SetParmDouble(group->GetObjectID(), "ButtonColor", 3);
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.05, 0.3), {0, 128, 128}));
}

TEST_F(TitleTest, EditsReachTheNextFrame)
{
    const ObjectPtr layer = AddWhiteText("HH");
    ScenePlayer& player = Play(640, 360);
    IMGAdapter::IIMGInstance& engine = player.Engine();
    const auto text = TextOf(layer);
    const Area two = AreaOf(player.Draw(), kWhite);

    EXPECT_TRUE(text->ReplaceText("HHHH"));
    const Area four = AreaOf(player.Draw(), kWhite);
    EXPECT_NEAR(four.Width() / two.Width(), 2.1, 0.15);

    text->SetFaceColor(1, 0, 0, 1);
    EXPECT_NEAR(AreaOf(player.Draw(), kRed).Width(), four.Width(), 0.005);

    engine.SetParmDouble(text->GetFontID(0), "PointsHeight", 36);
    engine.SetParmBool(layer->GetObjectID(), "DetailChanged", true);
    const Area small = AreaOf(player.Draw(), kRed);
    EXPECT_NEAR(small.Width() / four.Width(), 0.5, 0.05);

    engine.SetParmString(text->GetFontID(0), "FontFamily", "Roboto Condensed");
    engine.SetParmBool(layer->GetObjectID(), "DetailChanged", true);
    const Picture edited = player.Draw();
    EXPECT_LT(AreaOf(edited, kRed).Width(), small.Width() * 0.95);

    const int rebuildCount = player.GetRebuildCount();
    player.Draw(1);
    EXPECT_EQ(player.GetRebuildCount(), rebuildCount);

    player.Load(engine.GetSceneEdit()->WriteSceneToString(""));
    EXPECT_TRUE(PicturesMatch(player.Draw(), edited));
}

TEST_F(TitleTest, AnEmptiedTextCanBeTypedAgain)
{
    const ObjectPtr layer = AddStyledText("Hello");
    const Picture original = Play().Draw();
    const auto text = TextOf(layer);
    const long font = text->GetFontID(0), look = text->GetLookID(0);

    text->ReplaceText("");
    EXPECT_EQ(text->GetLetterCount(), 0);
    EXPECT_TRUE(PicturesMatch(_player->Draw(), Picture::Filled(320, 180, kBlack)));

    text->InsertString("Hello", false, font, look, 0, 0);
    EXPECT_TRUE(PicturesMatch(_player->Draw(), original));
}

TEST_F(TitleTest, TextEditsAreAnnouncedOnceTheEngineIsFree)
{
    const ObjectPtr layer = AddWhiteText("Hi"), plane = AddPlane(kRed);
    Play();
    const auto text = TextOf(layer);
    std::vector<long> announced;
    const Base::Subscription subscription = Base::NotificationCenter::Default().Subscribe(
        std::string(IMGAdapter::kTextChangedNotification), [&](const Base::Notification& notification) {
            announced.push_back(std::any_cast<long>(notification.payload));
            // Another thread can use the engine meanwhile: the lock has been given back.
            auto count = std::async(std::launch::async, [&] { return text->GetLetterCount(); });
            ASSERT_EQ(count.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        });

    text->ReplaceText("Hello");
    text->InsertString("!", false, text->GetFontID(0), text->GetLookID(0), 0, 0);
    TextOf(plane)->ReplaceText("not a text");
    EXPECT_THAT(announced, testing::ElementsAre(layer->GetObjectID(), layer->GetObjectID()));
    EXPECT_EQ(text->GetText(), "Hello!");
}

TEST_F(TitleTest, APlaceholderIsReplacedWhateverItsCase)
{
    const ObjectPtr title = AddWhiteText("Your Title"), other = AddWhiteText("Your Title here");
    Play().Engine().GetTitlerFunctions()->ReplaceStringInTitle("your title", "Zürich");
    _player->Draw();

    EXPECT_EQ(TextOf(title)->GetText(), "Zürich");
    EXPECT_EQ(TextOf(other)->GetText(), "Your Title here");
}

TEST_F(TitleTest, RoundsOfLoadingAndDrawingLeaveNothingBehind)
{
    _maker.AddDropZone("PIP");
    AddStyledText("Again");
    const std::string document = _maker.ToText();
    ScenePlayer player(document, 64, 36);
    const auto playRounds = [&](int count) {
        for (int round = 0; round < count; ++round) {
            player.Load(document);
            player.Draw();
        }
        return std::pair(player.CountGLObjects(), player.Engine().GetSceneEdit()->GetObjectCount(""));
    };

    const auto settled = playRounds(5);
    EXPECT_EQ(playRounds(200), settled);
}

TEST_F(TitleTest, TwoInstancesDrawSideBySideAsTheyDoAlone)
{
    _maker.Animate(AddStyledText("One"), "RotationZ", 0, 90);
    const std::string first = _maker.ToText();
    AddWhiteText("and two", {{"PositionY", 0.3}});
    const std::string second = _maker.ToText();

    const auto play = [](const std::string& document) {
        ScenePlayer player(document, 160, 90);
        std::vector<std::vector<Pixel>> frames;
        for (int frame = 0; frame < 20; ++frame) {
            if (frame % 4 == 0)
                player.Load(document);
            frames.push_back(player.Draw(frame / 5.0).pixels);
        }
        return frames;
    };

    auto firstFrames = std::async(std::launch::async, play, first);
    auto secondFrames = std::async(std::launch::async, play, second);
    firstFrames.wait();
    secondFrames.wait();
    EXPECT_TRUE(firstFrames.get() == play(first));
    EXPECT_TRUE(secondFrames.get() == play(second));
}

} // namespace
