#include "app/browser/ThumbnailImageView.h"
#include "app/storyline/ClipView.h"
#include "support/Waiting.h"
#include "support/app/Application.h"
#include "support/media/TestMedia.h"

#include <gmock/gmock.h>

using namespace TimelineModel;
using Spot = Support::Driver::Spot;
using testing::ElementsAre;

namespace {

/// The editor with the panes that the program itself plugs in, and a library that holds the shipped content and one
/// video of the user's, "insert.mp4".
class PanesTest : public testing::Test {
protected:
    PanesTest()
        : app({.catalogues = true, .prepare = [](Support::Application& started) {
                   Support::MakeMovie(started.mediaFolder().Path("insert.mp4"), {.seconds = 2});
               }})
    {
    }

    Support::Driver& driver() { return app.driver(); }

    void tap(const QString& nameOrText)
    {
        driver().tap(nameOrText);
        driver().settle();
    }

    /// The frames of media browser, preview and storyline, as their views have them.
    std::tuple<QRectF, QRectF, QRectF> paneFrames()
    {
        return {app.editor().albumController()->view()->frame(), app.editor().compositionController()->view()->frame(),
                app.editor().storylineController()->view()->frame()};
    }

    /// Opens a project of two videos of five seconds each.
    void openTwoVideos()
    {
        const AssetHandle video = app.studio().AddVideo("clip.mov", 8);
        app.studio().Append(project, video, 3000, 600);
        app.studio().Append(project, video, 3000, 600);
        app.openEditor(project);
    }

    static TrackHandle primaryTrack() { return globals().getTimeline()->GetTrack(0); }

    std::vector<LibraryModel::AssetType> primaryTypes()
    {
        std::vector<LibraryModel::AssetType> types;
        for (long index = 0; index < primaryTrack()->GetClipCount(); ++index)
            types.push_back(primaryTrack()->GetClip(index)->GetAssetType());
        return types;
    }

    /// The storyboard's tile of a clip of the primary track.
    ClipView& tile(long index)
    {
        for (ClipView* view : driver().all<ClipView>()) {
            if (view->representation() == crSegment && view->getClip() == primaryTrack()->GetClip(index))
                return *view;
        }
        throw std::runtime_error("The storyboard shows no tile " + std::to_string(index));
    }
    long tileCount() { return std::ranges::count(driver().all<ClipView>(), crSegment, &ClipView::representation); }

    /// Over the left part of the second tile, where a drop goes in front of it.
    Spot betweenTheTiles() { return {tile(1), {0.1 * tile(1).width(), 0.5 * tile(1).height()}}; }

    /// Picks the user's video up in the media browser, which shows videos at first, and holds it over `spot`.
    void carryTheVideo(Spot spot)
    {
        const auto icons = driver().all<ThumbnailImageView>();
        const auto icon = std::ranges::find_if(icons, [](const ThumbnailImageView* view) {
            return view->asset() && view->asset()->GetURL().ends_with("/insert.mp4");
        });
        ASSERT_NE(icon, icons.end());
        driver().pickUp(**icon);
        driver().move(spot);
        driver().advance(0.1);
    }

    /// What a drag must leave as it found, in memory and in the file.
    void expectUnchanged(const std::string& before, Time time, const ClipHandle& selected)
    {
        EXPECT_EQ(Support::Describe(project), before);
        EXPECT_EQ(Support::Describe(Support::Studio::Reopen(project)), before);
        EXPECT_EQ(tileCount(), 2);
        EXPECT_EQ(globals().getCurrentTime().value, time.value);
        EXPECT_EQ(globals().getSelectedClip(), selected);
        EXPECT_FALSE(globals().isDragging() || globals().getDragClip() || globals().dragView());
    }

    Support::Application app;
    Support::Studio::Project project = app.studio().NewProject();
};

/// Also leaves a screenshot of the editor in each layout in the build folder.
TEST_F(PanesTest, ThePanesTakeTheirPlacesInBothOrientations)
{
    openTwoVideos();
    const std::tuple landscape(QRectF(0, 0, 462, 400), QRectF(465, 0, 554, 400), QRectF(7, 400, 1010, 340));
    const std::tuple portrait(QRectF(0, 806, 768, 198), QRectF(5, 0, 758, 513), QRectF(7, 513, 754, 291));
    EXPECT_EQ(paneFrames(), landscape);
    driver().saveScreenshot("editor-landscape");

    driver().rotate();
    EXPECT_EQ(paneFrames(), portrait);
    driver().saveScreenshot("editor-portrait");

    driver().rotate();
    EXPECT_EQ(paneFrames(), landscape);
}

TEST_F(PanesTest, AVideoDroppedBetweenTwoGetsTwoDissolvesInOneUndoStep)
{
    tap("Settings");
    tap("autoSwitch");
    tap("Done");
    ASSERT_TRUE(globals().automaticTransitions());
    openTwoVideos();
    driver().tap(tile(1));
    driver().settle();
    const Time time = globals().getCurrentTime();
    const ClipHandle selected = globals().getSelectedClip();
    ASSERT_TRUE(time.value > 0 && selected);
    const std::string before = Support::Describe(project);

    carryTheVideo(betweenTheTiles());
    driver().up();
    driver().settle();
    using enum LibraryModel::AssetType;
    ASSERT_THAT(primaryTypes(), ElementsAre(atVideo, atVTransition, atVideo, atVTransition, atVideo));
    for (const long index : {1, 3})
        EXPECT_EQ(primaryTrack()->GetClip(index)->GetDuration().value, kTicksPerSecond) << index;
    EXPECT_THAT(primaryTrack()->GetClip(2)->GetAssetURL(), testing::EndsWith("/insert.mp4"));
    EXPECT_EQ(tileCount(), 5);
    EXPECT_EQ(globals().getSelectedClip(), primaryTrack()->GetClip(2));
    EXPECT_EQ(Support::Describe(Support::Studio::Reopen(project)), Support::Describe(project));

    tap("undoButton");
    expectUnchanged(before, time, selected);
    EXPECT_FALSE(project->CanUndo());
}

TEST_F(PanesTest, ACancelledDragLeavesProjectFileAndPanesAsTheyWere)
{
    openTwoVideos();
    driver().tap(tile(1));
    driver().settle();
    const Time time = globals().getCurrentTime();
    const ClipHandle selected = globals().getSelectedClip();
    ASSERT_TRUE(time.value > 0 && selected);
    const std::string before = Support::Describe(project);

    // A new clip from the browser, and a tile of the storyboard, which leaves its place while it is carried.
    carryTheVideo(betweenTheTiles());
    driver().key(Qt::Key_Escape);
    driver().up();
    driver().settle();
    expectUnchanged(before, time, selected);

    driver().pickUp(tile(1));
    driver().move({300, 200});
    driver().advance(0.1);
    EXPECT_EQ(tileCount(), 1);
    driver().key(Qt::Key_Escape);
    driver().up();
    driver().settle();
    expectUnchanged(before, time, selected);
    EXPECT_FALSE(project->CanUndo());
}

} // namespace
