#include "app/editor/EditorLayout.h"
#include "app/shell/ShellTest.h"
#include "base/Sqlite.h"
#include "img/adapter/IMGLock.h"
#include "support/img/SceneMaker.h"

#include <csignal>
#include <sys/resource.h>

using namespace TimelineModel;
using testing::ElementsAre;

namespace {

using EditorTest = ShellTest;

TEST(EditorLayoutTest, PlacesTheTabletsPanes)
{
    const EditorLayout wide({{0, 0, 1024, 748}, UI::Orientation::LandscapeRight, false, false, {44, 44}});
    EXPECT_EQ(std::tie(wide.album, wide.preview, wide.storyline),
              std::tuple(QRectF(0, 0, 462, 400), QRectF(465, 0, 554, 400), QRectF(7, 400, 1010, 340)));
    EXPECT_EQ(wide.renderButton, QRectF(887, 356, 44, 44));

    const EditorLayout tall({{0, 0, 768, 1004}, UI::Orientation::Portrait, false, false, {44, 44}});
    EXPECT_EQ(std::tie(tall.album, tall.preview, tall.storyline),
              std::tuple(QRectF(0, 806, 768, 198), QRectF(5, 0, 758, 513), QRectF(7, 513, 754, 291)));

    const EditorLayout full({{0, 0, 1024, 748}, UI::Orientation::LandscapeRight, false, true, {44, 44}});
    EXPECT_EQ(full.exportButton, QRectF(980, -1, 44, 44));
    EXPECT_EQ(full.timecodeBackground.x(), 50);
}

TEST_F(EditorTest, RefusesToShareAnEmptyProject)
{
    app.openEditor(studio().NewProject());
    tap("exportButton");
    EXPECT_TRUE(shows(localized("EMPTYSTORY")));
    EXPECT_TRUE(shows("editor"));
}

TEST_F(EditorTest, RemovesAnEffectAndThenTheClip)
{
    const auto project = studio().NewProject();
    const auto preset = studio().Append(project, studio().AddTemplate(LibraryModel::atPreset, "Look", "<scene/>", 1));
    preset->GetMedia(1)->SetAsset(studio().AddVideo("inside.mov", 5));
    preset->GetMedia(1)->SetVolume(0.25);
    app.openEditor(project);
    globals().setSelectedClip(preset, 0, nullptr);

    app.editor().removeEffectFromSelectedClip();
    const ClipHandle plain = primaryTrack()->GetClip(0);
    EXPECT_EQ(plain->GetAssetType(), LibraryModel::atVideo);
    EXPECT_EQ(plain->GetMedia(0)->GetVolume(), 0.25);
    EXPECT_EQ(globals().getSelectedClip(), plain);

    app.editor().deleteSelectedClip();
    EXPECT_EQ(studio().Reopen(project)->GetTimelineDuration().value, 0);
    EXPECT_FALSE(globals().getSelectedClip());
}

TEST_F(EditorTest, SaysWhenAnEditCouldNotBeStored)
{
    const auto project = openTwoClips();
    const struct {
        const char* what;
        bool isFileInUse;
        /// Lasts while what it answers lives.
        std::function<std::shared_ptr<void>()> fault;
    } faults[] = {
        {"the disk is full", false,
         [] {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             const rlimit fullDisk{0, limit.rlim_max};
             std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &fullDisk);
             return std::shared_ptr<void>(nullptr, [limit](void*) { setrlimit(RLIMIT_FSIZE, &limit); });
         }},
        {"another program holds the file", true,
         [&] {
             auto other = std::make_shared<Base::Sqlite::Database>();
             EXPECT_TRUE(other->Open(project->GetPath()) && other->Execute("BEGIN IMMEDIATE"));
             return other;
         }},
    };
    for (const auto& [what, isFileInUse, fault] : faults) {
        SCOPED_TRACE(what);
        globals().setSelectedClip(primaryTrack()->GetClip(0), 0, nullptr);
        {
            const auto held = fault();
            app.editor().deleteSelectedClip();
        }
        driver().settle();
        EXPECT_TRUE(shows(localized("ERROR")));
        EXPECT_EQ(shows(localized("EDIT_FILE_IN_USE")), isFileInUse);
        EXPECT_EQ(primaryTrack()->GetClipCount(), 2);
        EXPECT_EQ(globals().getUpdateType(), tuFullRefresh);

        // A commit without an open step is no failure, whatever went before.
        tap("OK");
        globals().commitTransaction();
        driver().settle();
        EXPECT_FALSE(shows(localized("ERROR")));
    }
}

// After a reading of the file an undo writes the rows of its step back. Where another program took them away, the undo
// says so, and does not send the user to look for room on the disk.
TEST_F(EditorTest, SaysWhenTheFileNoLongerHoldsTheStepToUndo)
{
    openTwoClips();
    const auto timeline = std::static_pointer_cast<TimelineModel::Timeline>(globals().getTimeline());
    globals().beginTransaction("Add");
    const int added = studio().Append(timeline, video)->GetClipID();
    globals().commitTransaction();
    std::shared_ptr<TimelineModel::IClip> selected;
    ASSERT_TRUE(timeline->ReadAgain(selected));
    {
        Base::Sqlite::Database other;
        ASSERT_TRUE(other.Open(timeline->GetPath()));
        ASSERT_TRUE(other.Execute("DELETE FROM Media WHERE clipid = ?;", added));
    }

    app.editor().performUndo();
    driver().settle();
    EXPECT_TRUE(shows(localized("STEP_NOT_IN_FILE")));
    EXPECT_FALSE(shows(localized("EDIT_NOT_SAVED", {timeline->GetStorageError()})));
    EXPECT_TRUE(timeline->CanUndo());
}

TEST_F(EditorTest, EachKindOfClipGetsItsPanel)
{
    const std::string withText = [] {
        const IMGAdapter::IMGLock lock;
        Support::SceneMaker maker;
        maker.AddText("Your Text Here", maker.AddFont(72), maker.AddLook({{}}));
        return maker.ToText();
    }();
    using enum LibraryModel::AssetType;
    const auto project = studio().NewProject();
    const auto photo = studio().Append(project, studio().AddPhoto("photo.jpg"));
    const auto montage = studio().Append(project, studio().AddTemplate(atMontage, "Plain", "<scene/>", 0));
    const auto transition = studio().Append(project, studio().AddTransition());
    const auto textMontage = studio().Append(project, studio().AddTemplate(atMontage, "Words", withText, 0));
    app.openEditor(project);

    chosenPanels().clear();
    for (const auto& clip : {photo, montage, transition, textMontage}) {
        globals().setSelectedClip(clip, 0, nullptr);
        app.editor().showAttributesForSelectedClip({200, 200});
        driver().settle();
        EXPECT_EQ(shows("panel"), clip != transition);
        app.editor().dismissAttributes();
        driver().settle();
    }
    using enum AttributesPanel;
    EXPECT_THAT(chosenPanels(), ElementsAre(PhotoVideo, PhotoVideo, MontageTitle));
}

enum class Closing { ByItsControl, ByATapOutside, ByRotating, ByQuitting };

class AttributesTest : public ShellTest, public testing::WithParamInterface<std::pair<UI::Window::Device, Closing>> {
protected:
    AttributesTest()
        : ShellTest(GetParam().first)
    {
    }

    void closePanel()
    {
        switch (GetParam().second) {
        case Closing::ByItsControl:
            app.editor().dismissAttributes();
            app.editor().dismissAttributes();
            break;
        case Closing::ByATapOutside:
            driver().doubleTap({10, 440});
            break;
        case Closing::ByRotating:
            driver().rotate();
            break;
        case Closing::ByQuitting:
            app.restart();
            break;
        }
        driver().settle();
    }
};

TEST_P(AttributesTest, ThePanelMakesOneUpdateAndOneUndoStep)
{
    const auto project = studio().NewProject();
    const auto title = studio().Append(project, studio().AddTemplate(LibraryModel::atTitle, "Title", "<scene/>", 0));
    app.openEditor(project);
    globals().setSelectedClip(title, 0, nullptr);
    int updates = 0;
    globals().addUpdateTimelineObserver(&observer, [&] { updates += globals().getUpdateType() == tuParameters; });

    app.editor().showAttributesForSelectedClip({200, 200});
    app.editor().showAttributesForSelectedClip({200, 200});
    driver().settle();
    EXPECT_EQ(globals().getCurrentTime().value, 1200);
    ASSERT_TRUE(shows("panel"));
    title->SetIMGXML("<first/>", true, false);
    title->SetIMGXML("<second/>", true, false);

    closePanel();
    EXPECT_FALSE(shows("panel"));
    EXPECT_EQ(updates, GetParam().second == Closing::ByQuitting ? 0 : 1);
    EXPECT_EQ(studio().Reopen(project)->GetTrack(0)->GetClip(0)->GetIMGXML(), "<second/>");

    Time time;
    ClipHandle selected;
    EXPECT_TRUE(project->UndoTransaction(time, selected));
    EXPECT_FALSE(project->CanUndo());
}

using enum UI::Window::Device;
using enum Closing;
INSTANTIATE_TEST_SUITE_P(, AttributesTest,
                         testing::Values(std::pair{Tablet, ByItsControl}, std::pair{Tablet, ByATapOutside},
                                         std::pair{Tablet, ByRotating}, std::pair{Phone, ByATapOutside},
                                         std::pair{Phone, ByQuitting}));

TEST(PhoneEditorTest, SwapsBrowserAndPreview)
{
    Support::Application app({.device = Phone});
    app.openEditor(app.studio().NewProject());
    const UI::View& album = *app.editor().albumController()->view();
    const UI::View& preview = *app.editor().compositionController()->view();
    EXPECT_EQ(album.frame(), preview.frame());
    app.driver().saveScreenshot("editor-phone");

    for (const bool showsPreview : {false, true, false}) {
        EXPECT_EQ(app.driver().find("undoButton") != nullptr, showsPreview);
        EXPECT_EQ(album.isShowing(), !showsPreview);
        EXPECT_EQ(preview.isShowing(), showsPreview);
        app.driver().tap(showsPreview ? "albumButton" : "compButton");
        app.driver().settle();
        if (!showsPreview)
            app.driver().saveScreenshot("editor-phone-preview");
    }
}

} // namespace
