#include "render/IRender.h"
#include "support/app/Holiday.h"

#include <gmock/gmock.h>

using Support::Studio;

namespace {

/// Above all for `./test --thread`, where a data race fails it.
TEST(AllAtOnceTest, PlayingRenderingAndEditingLeaveTheProjectWhole)
{
    Support::Application app(Support::HolidayLaunch());
    const Studio::Project project = Support::MakeHolidayProject(app);
    app.openEditor(project);
    const TrackHandle track = project->GetTrack(0);
    const long clipCount = track->GetClipCount();

    const auto renderer = globals().getRMRender();
    const ClipHandle title = track->GetClip(clipCount - 2);
    renderer->SubmitJob(title, project, {});

    Support::Driver& driver = app.driver();
    for (int round = 0; round < 3; ++round) {
        globals().setCurrentTime(TimelineModel::Ticks(0), nullptr);
        driver.settle();
        if (!globals().isPlaying())
            driver.tap("playbutton");
        std::ignore = driver.waitUntil([] { return globals().getCurrentTime().value > 0; }, 5);

        globals().setSelectedClipAndPost(track->GetClip(clipCount - 1), clipCount - 1, nullptr, nullptr, false);
        app.editor().deleteSelectedClip();
        driver.settle();
        app.editor().performUndo();
        driver.settle();
    }
    ASSERT_TRUE(driver.waitUntil([&] { return !renderer->HasJobs(); }, 400));

    EXPECT_TRUE(title->IsRendered());
    EXPECT_EQ(track->GetClipCount(), clipCount);
    const auto holdOffRenderers = project->Lock();
    EXPECT_EQ(Support::Describe(Studio::Reopen(project)), Support::Describe(project));
}

} // namespace
