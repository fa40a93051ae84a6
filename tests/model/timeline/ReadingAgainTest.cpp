// The open project and a new reading of its file, after the library changed.

#include "base/File.h"
#include "base/Sqlite.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/ProjectFixture.h"

#include <thread>

namespace TimelineModel {
namespace {

using namespace LibraryModel;

class ReadingAgainTest : public ProjectFixture {
protected:
    void Leave(const Asset& asset) { GetAssetLibrary()->RemoveAsset(asset); }
    void Return(const Asset& asset) { GetAssetLibrary()->AddAsset(asset); }
    /// As the editor asks after an update. The reading writes nothing: an opening stores the length that it shows,
    /// and the marks of hidden songs.
    bool ShowsWhatAReadingShows() const
    {
        const std::optional<std::string> before = Base::ReadFile(_project->GetPath());
        const auto reading = Registry().ReadTimeline(Registry().GetTimelineIndex(_project));
        EXPECT_TRUE(reading);
        EXPECT_EQ(Base::ReadFile(_project->GetPath()), before) << "the reading wrote to the file";
        return reading && _project->ShowsTheSameAs(*reading);
    }
};

TEST_F(ReadingAgainTest, ShowsTheSameUntilAClipOfItLeavesOrComesBack)
{
    const Asset away = AddVideo("B.mov", 3);
    const Asset song = AddSong("song.m4a", 2);
    Append(_project, _video);
    Append(_project, away);
    Append(_project, _video);
    Step([&] { _primary->InsertClip(MakeClip(_project, AddTransition()), _primary->GetClip(2)); });
    Step([&] { Place(_project, song, 0, 600); });
    AddPhoto("new.jpg");
    EXPECT_TRUE(ShowsWhatAReadingShows()) << "a new photo that the project does not use";

    Leave(away);
    EXPECT_FALSE(ShowsWhatAReadingShows()) << "a clip leaves, with the transition beside it";
    _project = Reopen(_project);
    _primary = _project->GetTrack(0);
    AddPhoto("other.jpg");
    EXPECT_TRUE(ShowsWhatAReadingShows()) << "while a clip is away, and its layout is in memory only";

    Return(away);
    EXPECT_FALSE(ShowsWhatAReadingShows()) << "a clip comes back";
    Step([&] { _primary->TrimClip(_primary->GetClip(0), tpTail, tdEarlier, Ticks(200)); });
    EXPECT_FALSE(ShowsWhatAReadingShows()) << "a clip comes back after an edit";
}

// A movie made on a worker is recorded in the open project's file while the editor reads that file a second time: each
// waits for the other to let go of the file instead of failing.
TEST_F(ReadingAgainTest, TheOpenProjectAndASecondReadingOfItsFileTakeTurns)
{
    Append(_project, _video);
    const struct {
        const char* what;
        const char* hold;
        std::function<bool()> meanwhile;
    } cases[] = {
        {"the project writes while the file is read", "BEGIN; SELECT count(*) FROM Clips;",
         [&] { return Step([&] { Append(_project, _video); }); }},
        {"the file is read while it is written", "BEGIN EXCLUSIVE;", [&] { return Reopen(_project) != nullptr; }},
    };
    for (const auto& [what, hold, meanwhile] : cases) {
        SCOPED_TRACE(what);
        Base::Sqlite::Database other;
        ASSERT_TRUE(other.Open(_project->GetPath()) && other.ExecuteScript(hold));
        const std::jthread letGo([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.ExecuteScript("COMMIT;");
        });
        EXPECT_TRUE(meanwhile());
    }
    EXPECT_EQ(InFile(), InMemory());
    EXPECT_EQ(_primary->GetClipCount(), 2);
}

} // namespace
} // namespace TimelineModel
