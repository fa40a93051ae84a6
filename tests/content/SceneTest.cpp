#include "base/File.h"
#include "base/Paths.h"
#include "content/Catalogue.h"
#include "support/img/ScenePlayer.h"

#include <algorithm>
#include <set>

using namespace LibraryModel;
using Support::Picture;
using Support::Pixel;

namespace {

struct Shipped {
    const char* title;
    AssetType type;
    double seconds;
    long zones;
    bool hasText;
};

void PrintTo(const Shipped& scene, std::ostream* stream)
{
    *stream << scene.title;
}

constexpr Shipped kScenes[] = {
    {"01M - Opening", atTitle, 4, 1, true},       {"02M - Cinema", atTitle, 5, 1, true},
    {"03M - Headline", atTitle, 4, 1, true},      {"04M - Frame", atTitle, 5, 1, true},
    {"05M - Doors", atTitle, 5, 1, true},         {"06M - Ripple", atTitle, 4, 1, true},
    {"01M - Banner", atTitle, 4, 1, true},        {"02M - Subtitle", atTitle, 4, 1, true},
    {"03M - Typewriter", atTitle, 4, 1, true},    {"04M - Tag", atTitle, 4, 1, true},
    {"05M - Signature", atTitle, 4, 1, true},     {"01M - Credits", atTitle, 8, 1, true},
    {"02M - The End", atTitle, 5, 1, true},       {"03M - Blinds", atTitle, 5, 1, true},
    {"01M - Pip", atMontage, 4, 2, false},        {"02M - Side by Side", atMontage, 5, 2, false},
    {"03M - Triptych", atMontage, 5, 3, false},   {"04M - Quartet", atMontage, 5, 4, false},
    {"05M - Video Wall", atMontage, 6, 9, false}, {"01M - Photo Stack", atMontage, 8, 4, false},
    {"02M - Page Peel", atMontage, 8, 3, false},  {"03M - Postcard", atMontage, 5, 1, true},
    {"04M - Gallery", atMontage, 8, 4, true},     {"01M - Wipes", atMontage, 8, 4, false},
    {"02M - Mosaic", atMontage, 5, 2, false},     {"03M - Story", atMontage, 5, 3, true},
    {"panandzoom", atPreset, 4, 1, false},
};

constexpr int kWidth = 320, kHeight = 180;

/// None is near a colour that the scenes paint themselves.
Pixel ColourOfZone(long index)
{
    return {uint8_t(70 + 15 * index), uint8_t(200 - 20 * index), 230};
}

std::string DocumentOf(const IAsset& asset)
{
    return Base::ReadFile(PI_Paths_FileURLToPath(asset.GetURL()).value()).value();
}

/// A shipped scene that is playing, with a colour in each drop zone, as if it lay over a clip.
class Showing : public Support::ScenePlayer {
public:
    Showing(const IAsset& asset, double duration)
        : ScenePlayer(DocumentOf(asset), kWidth, kHeight, duration)
        , wasFirstPlaneVisible(Engine().GetParmBool(Find("Plane"), "Visible"))
    {
        Engine().SetParmBool(Find("Plane"), "Visible", true);
        for (long zone = 0; zone < asset.GetInputCount(); ++zone)
            SetInput(zone, Picture::Filled(2, 2, ColourOfZone(zone)));
    }

    long Find(const std::string& kind, long index = 0) { return Engine().GetSceneEdit()->GetObject(kind, index); }
    auto Object(long id) { return Engine().GetSceneEdit()->GetObjectByID(id); }

    /// The input that a drop at the pixel would fill, by the rules of the preview; empty for none.
    std::string SourceUnder(int x, int y, double time)
    {
        const auto feedback = Engine().GetMouseFeedback();
        feedback->MouseFeedback((x + 0.5) / kWidth, (y + 0.5) / kHeight);
        for (long hit = 0; hit < feedback->GetCount(); ++hit) {
            const long id = feedback->GetObject(hit);
            const long image = Engine().GetSceneEdit()->GetImageProvider(id);
            if (image >= 0 && Engine().IsParmBitValueSet(image, "Modifiable", "mtDrop")
                && Object(id)->GetParameter("ObjectColorAlpha")->GetCalcValueAsDouble() != 0
                && Object(id)->GetObjectTimeStart() <= time && time <= Object(id)->GetObjectTimeEnd())
                return Engine().GetParmString(image, "SourceRefID");
        }
        return {};
    }

    const bool wasFirstPlaneVisible;
};

/// Where two pictures differ clearly, in frames from the top left.
struct Difference {
    Difference(const Picture& a, const Picture& b)
    {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (std::abs(a.At(x, y).green - b.At(x, y).green) < 60)
                    continue;
                ++pixelCount;
                left = std::min(left, double(x) / kWidth);
                right = std::max(right, double(x + 1) / kWidth);
                top = std::min(top, double(y) / kHeight);
                bottom = std::max(bottom, double(y + 1) / kHeight);
                margin = std::min({margin, left, 1 - right, double(y) / kHeight, 1 - double(y + 1) / kHeight});
            }
        }
    }

    int pixelCount = 0;
    double left = 1;
    double right = 0;
    double top = 1;
    double bottom = 0;
    double margin = 1;
};

class SceneTest : public Catalogue, public testing::WithParamInterface<Shipped> {
protected:
    static void CheckRecord(const IAsset& asset)
    {
        EXPECT_EQ(asset.GetAssetType(), GetParam().type);
        EXPECT_DOUBLE_EQ(asset.GetDuration(), GetParam().seconds);
        EXPECT_GT(asset.GetIconDataSize(), 0);
        EXPECT_TRUE(Base::StringTable::Named("Localizable").Contains(asset.GetKeyValue("Library")));
        ASSERT_EQ(asset.GetInputCount(), GetParam().zones);

        std::set<std::string> references;
        for (long zone = 0; zone < asset.GetInputCount(); ++zone) {
            double start = 0, duration = 0;
            bool isPlaceholder = false;
            const std::string picture = asset.GetInput(zone, start, duration, isPlaceholder);
            EXPECT_TRUE(isPlaceholder && PI_Paths_FileExists(picture)) << picture;
            EXPECT_TRUE(picture.ends_with("-Assets/DropZone0" + std::to_string(zone + 1) + ".jpg")) << picture;
            EXPECT_EQ(asset.GetInputSourceRefID(zone).size(), 4u);
            EXPECT_TRUE(references.insert(asset.GetInputSourceRefID(zone)).second);
        }
    }

    static void CheckStretching(const IAsset& asset, Showing& showing)
    {
        const double duration = asset.GetDuration();
        Showing stretched(asset, 2 * duration);
        for (const double time : {0.0, 0.15 * duration, duration / 2, duration - 1.0 / 30})
            EXPECT_TRUE(PicturesMatch(stretched.Draw(2 * time), showing.Draw(time), 8, 0.01)) << time;
    }

    /// Each picture comes into view in its own colours, and can then be dropped on.
    static void CheckZones(const IAsset& asset, Showing& showing)
    {
        constexpr int kMoments = 8, kStep = 20;
        std::set<long> reached;
        for (int moment = 0; moment < kMoments; ++moment) {
            const double time = (moment + 0.5) * asset.GetDuration() / kMoments;
            const Picture frame = showing.Draw(time);
            showing.Engine().GetGeometry()->CalculateGeometryBounds();
            for (long zone = 0; zone < asset.GetInputCount(); ++zone) {
                for (int y = kStep / 2; y < kHeight && !reached.contains(zone); y += kStep) {
                    for (int x = kStep / 2; x < kWidth; x += kStep) {
                        if (IsNear(frame.At(x, y), ColourOfZone(zone))
                            && showing.SourceUnder(x, y, time) == asset.GetInputSourceRefID(zone))
                            reached.insert(zone);
                    }
                }
            }
        }
        EXPECT_EQ(std::ssize(reached), asset.GetInputCount()) << testing::PrintToString(reached);
    }

    /// The text can be read in the middle of the clip, where the preview outlines it, and a long one stays centred and
    /// inside the safe area.
    static void CheckText(Showing& showing, double middle)
    {
        const long layer = showing.Find("TextLayer");
        const auto text = showing.Object(layer)->GetTextLayer();
        const long font = text->GetFontID(0), look = text->GetLookID(0);
        EXPECT_EQ(text->GetText(), "Your Text Here");
        EXPECT_EQ(showing.Engine().GetParmString(layer, "TextString"), "");
        EXPECT_EQ(showing.Engine().GetParmDouble(layer, "CurrentFontID"), font);
        EXPECT_EQ(showing.Engine().GetParmDouble(layer, "CurrentLookID"), look);

        const Picture original = showing.Draw(middle);
        showing.Engine().GetGeometry()->CalculateGeometryBounds();
        const IMGEngine::Bounds outline = showing.Engine().GetGeometry()->GetGeometryBounds(layer);
        text->ReplaceText("");
        const Picture bare = showing.Draw(middle);
        const Difference letters(original, bare);
        EXPECT_GT(letters.pixelCount, 100);
        EXPECT_NEAR(outline.points[IMGEngine::Bounds::TopLeft].x, letters.left, 0.03);
        EXPECT_NEAR(outline.points[IMGEngine::Bounds::TopRight].x, letters.right, 0.03);
        // The outline holds the whole line, from the ascent to the descent, also where it is turned.
        const auto [top, bottom] = std::minmax(
            {outline.points[IMGEngine::Bounds::TopLeft].y, outline.points[IMGEngine::Bounds::TopRight].y,
             outline.points[IMGEngine::Bounds::BottomLeft].y, outline.points[IMGEngine::Bounds::BottomRight].y});
        EXPECT_LE(top, letters.top + 0.02);
        EXPECT_GE(bottom, letters.bottom - 0.02);
        EXPECT_NEAR(outline.points[IMGEngine::Bounds::Center].y, (letters.top + letters.bottom) / 2, 0.04);

        text->InsertString("Our long summer on the north coast, 2026", false, font, look, 0, 0);
        const Difference longText(showing.Draw(middle), bare);
        EXPECT_GT(longText.pixelCount, 2 * letters.pixelCount);
        EXPECT_NEAR((longText.left + longText.right) / 2, 0.5, 0.02);
        EXPECT_GT(longText.margin, 0.045);
    }
};

TEST_P(SceneTest, IsWhatTheEditorExpects)
{
    const auto asset = Library().GetAssetForTitle(GetParam().title);
    ASSERT_TRUE(asset);
    ASSERT_NO_FATAL_FAILURE(CheckRecord(*asset));

    Showing showing(*asset, asset->GetDuration());
    EXPECT_EQ(showing.Find("Scene"), 1);
    EXPECT_EQ(showing.wasFirstPlaneVisible, GetParam().type != atTitle);
    ASSERT_EQ(showing.Find("TextLayer") >= 0, GetParam().hasText);

    showing.Draw();
    const int rebuildCount = showing.GetRebuildCount();
    CheckStretching(*asset, showing);
    if (GetParam().type == atMontage)
        CheckZones(*asset, showing);
    EXPECT_EQ(showing.GetRebuildCount(), rebuildCount);
    if (GetParam().hasText)
        CheckText(showing, asset->GetDuration() / 2);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneTest, testing::ValuesIn(kScenes));

TEST_F(Catalogue, HoldsNoSceneThatIsNotTested)
{
    EXPECT_EQ(Library().GetAssetCount(atTitle) + Library().GetAssetCount(atMontage) + Library().GetAssetCount(atPreset),
              std::ssize(kScenes));
}

TEST_F(Catalogue, OnlyTheInsetOfPictureInPictureIsMoveable)
{
    Showing showing(*Library().GetAssetForTitle("01M - Pip"), 4);
    const long inset = showing.Find("Geometry", 1);
    EXPECT_FALSE(showing.Engine().IsParmBitValueSet(showing.Find("Geometry"), "Flags", "fMoveable"));
    EXPECT_TRUE(showing.Engine().IsParmBitValueSet(inset, "Flags", "fMoveable"));

    showing.Engine().SetParmDouble(inset, "PositionX", 0);
    showing.Engine().SetParmDouble(inset, "PositionY", 0);
    EXPECT_TRUE(IsNear(showing.Draw(1).At(kWidth / 2, kHeight / 2), ColourOfZone(1)));
}

TEST_F(Catalogue, PanAndZoomCanBeExportedWithAProject)
{
    const auto project = _studio.NewProject();
    const auto preset = Library().GetAssetForTitle("panandzoom");
    const auto clip = Support::Studio::Append(project, preset);
    clip->SetIMGXML(DocumentOf(*preset), false, false);
    const auto scene = CreateTitleScene();
    scene->CreateSceneFromFile(preset->GetURL());

    const auto motion = clip->GetPanAndZoomData(*scene);
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->start.scaleX, 1);
    EXPECT_EQ(motion->end.scaleY, 1.2);
}

} // namespace
