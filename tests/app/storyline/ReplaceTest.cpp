#include "StorylineTest.h"
#include "app/storyline/TemplateScene.h"
#include "img/adapter/IMGLock.h"
#include "support/img/SceneMaker.h"

using namespace LibraryModel;
using testing::ElementsAre;

namespace {

class ReplaceTest : public StorylineTest {
protected:
    using StorylineTest::StorylineTest;

    AssetHandle addTemplate(AssetType type, const std::string& name, int inputs)
    {
        const IMGAdapter::IMGLock lock;
        Support::SceneMaker scene;
        scene.AddDropZone("Plane");
        const auto font = scene.AddFont(80);
        scene.AddText(name, font, scene.AddLook({{}}));
        return studio().AddTemplate(type, name, scene.ToText(), inputs);
    }

    static std::string inputOf(const ClipHandle& clip, long input)
    {
        return clip->GetMedia(input)->GetAsset()->GetURL();
    }
};

/// With the preview above the storyline, to drop clips onto.
class PreviewDropTest : public ReplaceTest {
protected:
    PreviewDropTest()
        : ReplaceTest(UI::Window::Device::Tablet, Preview::Present)
    {
    }

    Spot onPreview() { return driver().view("playerView"); }
};

class PhoneReplaceTest : public ReplaceTest {
protected:
    PhoneReplaceTest()
        : ReplaceTest(UI::Window::Device::Phone)
    {
    }
};

} // namespace

TEST_F(ReplaceTest, ATitleKeepsItsPictureTextAndLengthThroughReplacements)
{
    studio().Append(project, addTemplate(atTitle, "First", 1), 3600);
    open();
    drop(video, onSegment(0), 2400);
    EXPECT_TRUE(driver().find(localized("USENEWLENGTH")) && driver().find(localized("KEEPLENGTH")));
    driver().saveScreenshot("storyline-menu");
    choose("Composite");
    EXPECT_EQ(inputOf(studio().Reopen(project)->GetTrack(0)->GetClip(0), 1), video->GetURL());

    for (const AssetType type : {atTitle, atMontage}) {
        const ClipHandle next = drop(addTemplate(type, "Next" + std::to_string(type), 2), onSegment(0));
        EXPECT_EQ(clip(0), next);
        EXPECT_THAT(lengths(), ElementsAre(3600));
        EXPECT_EQ(TemplateScene(next).text(), "First");
        EXPECT_EQ(inputOf(next, 1), video->GetURL());
        expectStored();
    }
}

TEST_F(ReplaceTest, AVideoBecomesTheInsetOfAPhotoInOneStep)
{
    const AssetHandle photo = studio().AddPhoto("photo.jpg");
    const ClipHandle original = studio().Append(project, photo, 1800);
    open();
    drop(video, onSegment(0), 3000);
    choose(localized("PICTURE_IN_PICTURE"));
    EXPECT_EQ(clip(0), original) << "The montage is not in the library yet";

    addTemplate(atMontage, "01M - Pip", 2);
    drop(video, onSegment(0), 3000);
    choose(localized("PICTURE_IN_PICTURE"));
    EXPECT_THAT(lengths(), ElementsAre(1800));
    EXPECT_EQ(inputOf(clip(0), 1), photo->GetURL());
    EXPECT_EQ(inputOf(clip(0), 2), video->GetURL());
    expectStored();
    undo();
    EXPECT_EQ(clip(0)->GetAssetType(), atPhoto);
}

TEST_F(ReplaceTest, TheChosenDropZoneOfAMontageIsFilled)
{
    studio().Append(project, addTemplate(atMontage, "Three", 3));
    open();
    drop(video, onSegment(0));
    choose("dropZone2");
    EXPECT_FALSE(driver().find("dropZone2"));
    EXPECT_EQ(inputOf(clip(0), 2), video->GetURL());
    EXPECT_EQ(clip(0)->GetMedia(2)->GetDuration().value, 2400);
    expectStored();
}

TEST_F(ReplaceTest, AStoryboardVideoGoesIntoAZoneInOneStepAndStaysWhenTheZonesAreTappedAway)
{
    studio().Append(project, video, 1200, 600);
    studio().Append(project, addTemplate(atMontage, "Two", 2), 2400);
    open();
    const std::string before = Support::Describe(project);
    const auto dropOnMontage = [&] {
        driver().pickUp(onSegment(0));
        driver().move(onSegment(0, 0.7));
        driver().move(onSegment(0));
        release();
        ASSERT_TRUE(driver().find("dropZone1"));
    };

    dropOnMontage();
    driver().tap(Spot(10, 10));
    driver().settle();
    EXPECT_FALSE(driver().find("dropZone1"));
    EXPECT_EQ(Support::Describe(project), before);
    EXPECT_EQ(Support::Describe(studio().Reopen(project)), before);

    dropOnMontage();
    choose("dropZone1");
    EXPECT_THAT(lengths(), ElementsAre(2400));
    EXPECT_EQ(inputOf(clip(0), 1), video->GetURL());
    expectStored();
    undo();
    EXPECT_EQ(Support::Describe(project), before);
    EXPECT_FALSE(driver().view<UI::Button>("undoButton").isEnabled());
}

TEST_F(ReplaceTest, AZoneFilledWithAShorterVideoKeepsItsFadesWithinIt)
{
    const ClipHandle montage = studio().Append(project, addTemplate(atMontage, "Faded", 2), 6000);
    const MediaHandle zone = montage->GetMedia(1);
    zone->SetFadeInDuration({1000});
    zone->SetFadeOutDuration({3000});
    zone->UpdateArchive();
    open();
    drop(studio().AddVideo("short.mov", 1), onSegment(0));
    choose("dropZone1");

    EXPECT_EQ(zone->GetDuration().value, 600);
    EXPECT_EQ(zone->GetFadeInDuration().value + zone->GetFadeOutDuration().value, 560);
    expectStored();
}

TEST_F(PhoneReplaceTest, TheDropZonesCoverTheScreenUntilOneIsChosenOrTheyAreTappedAway)
{
    studio().Append(project, addTemplate(atMontage, "Two", 2));
    open();
    const std::string before = Support::Describe(project);
    drop(video, onSegment(0));
    ASSERT_TRUE(driver().find("dropZone2"));
    driver().saveScreenshot("storyline-phone-drop-zones");
    driver().tap(Spot(10, 10));
    driver().settle();
    EXPECT_FALSE(driver().find("dropZone1"));
    EXPECT_EQ(Support::Describe(project), before);

    drop(video, onSegment(0));
    choose("dropZone1");
    EXPECT_FALSE(driver().find("dropZone1"));
    EXPECT_EQ(inputOf(clip(0), 1), video->GetURL());
    expectStored();
}

TEST_F(ReplaceTest, APictureCompositedOntoAShorterTemplateIsCutToIt)
{
    const AssetHandle photo = studio().AddPhoto("photo.jpg");
    studio().Append(project, addTemplate(atPreset, "Preset", 1), 600);
    studio().Append(project, addTemplate(atTitle, "Title", 1), 1200);
    open();
    drop(photo, onSegment(0), 2400);
    drop(video, onSegment(1), 2400);
    choose("Composite");

    EXPECT_THAT(lengths(), ElementsAre(600, 1200));
    EXPECT_EQ(inputOf(clip(0), 1), photo->GetURL());
    EXPECT_EQ(inputOf(clip(1), 1), video->GetURL());
    expectStored();
}

TEST_F(ReplaceTest, ATemplateWithoutAnInputTakesNoPicture)
{
    open({1200});
    const std::string before = Support::Describe(project);
    drop(addTemplate(atTitle, "Bare", 0), onSegment(0));
    EXPECT_EQ(Support::Describe(project), before);
}

TEST_F(PreviewDropTest, ReplacesTheClipAtTheTimeButNoTransition)
{
    studio().Append(project, video, 2400, 600);
    const ClipHandle dissolve = studio().MakeClip(project, studio().AddTransition());
    project->GetTrack(0)->InsertClip(dissolve, studio().Append(project, video, 2400, 600));
    open();
    const std::string before = Support::Describe(project);

    globals().setCurrentTime(TimelineModel::Ticks(startOf(dissolve) + 20), nullptr);
    drop(video, onPreview(), 1200);
    EXPECT_FALSE(driver().find(localized("KEEPLENGTH")));
    EXPECT_EQ(Support::Describe(project), before);

    globals().setCurrentTime(TimelineModel::Ticks(600), nullptr);
    const ClipHandle dropped = drop(video, onPreview(), 1200);
    choose(localized("KEEPLENGTH"));
    EXPECT_EQ(clip(0), dropped);
    EXPECT_EQ(lengthOf(dropped), lengthOf(clip(2)));
    expectStored();
}

// The menu is declined by a key and by a tap beside it: the dragged clip is where it was, with its transitions, in
// memory and in the file, and nothing is left to undo. Each choice takes it from there in one step, which leaves the
// dissolve that led into the replaced clip.
TEST_F(ReplaceTest, ADeclinedChoiceLeavesTheDraggedClipWhereItWas)
{
    addTemplate(atMontage, "01M - Pip", 2);
    const TrackHandle track = project->GetTrack(0);
    studio().Append(project, video, 2400, 600);
    const ClipHandle dragged = studio().Append(project, video, 1200, 600);
    const ClipHandle last = studio().Append(project, video, 3600, 600);
    const AssetHandle dissolve = studio().AddTransition();
    track->InsertClip(studio().MakeClip(project, dissolve), dragged);
    track->InsertClip(studio().MakeClip(project, dissolve), last);
    open();
    ASSERT_TRUE(project->SetIcon({1, 2, 3}));
    const std::string before = Support::Describe(project);
    // Onto the middle of the last clip, which is at index 4 before the drag. The menu points at it where the strip,
    // following the current time, shows it then.
    const auto dropOnLastClip = [&] {
        globals().setCurrentTime(TimelineModel::Ticks(startOf(clip(4))), nullptr);
        driver().settle();
        const ClipHandle target = clip(4);
        driver().pickUp(onSegment(2));
        driver().move(onSegment(2, 0.7));
        driver().move(onSegment(primaryTrack()->GetClipIndex(target)));
        release();
        const UI::View* item = driver().find(localized("PICTURE_IN_PICTURE"));
        ASSERT_TRUE(item);
        const QRectF tile = storyboard().strip().convertTo(storyboard().layout().rect(4), nullptr);
        EXPECT_NEAR(item->convertTo(item->bounds(), nullptr).center().x(), tile.center().x(), 1);
    };
    const auto expectAsBefore = [&](const std::string& how) {
        EXPECT_EQ(Support::Describe(project), before) << how;
        EXPECT_EQ(Support::Describe(studio().Reopen(project)), before) << how;
        EXPECT_EQ(segments().size(), 5u) << how;
        EXPECT_FALSE(driver().view<UI::Button>("undoButton").isEnabled()) << how;
    };

    dropOnLastClip();
    driver().saveScreenshot("storyline-replace-menu");
    driver().key(Qt::Key_Escape);
    driver().settle();
    EXPECT_FALSE(driver().find(localized("PICTURE_IN_PICTURE")));
    expectAsBefore("Esc");
    EXPECT_EQ(clip(2), dragged);
    EXPECT_EQ(studio().Reopen(project)->GetIconDataSize(), 3) << "the icon in the file stays";

    dropOnLastClip();
    driver().tap(Spot(10, 10));
    driver().settle();
    EXPECT_FALSE(driver().find(localized("PICTURE_IN_PICTURE")));
    expectAsBefore("a tap beside the menu");

    const std::tuple<const char*, AssetType, Lengths> choices[] = {
        {"USENEWLENGTH", atVideo, {2100, 600, 900}},
        {"KEEPLENGTH", atVideo, {2100, 600, 3300}},
        {"PICTURE_IN_PICTURE", atMontage, {2100, 600, 3300}},
    };
    for (const auto& [choice, type, result] : choices) {
        dropOnLastClip();
        choose(localized(choice));
        EXPECT_THAT(lengths(), testing::ElementsAreArray(result)) << choice;
        EXPECT_EQ(clip(2)->GetAssetType(), type) << choice;
        expectStored();
        undo();
        expectAsBefore(choice);
    }
}
