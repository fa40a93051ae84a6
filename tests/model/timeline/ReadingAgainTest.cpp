// The open project and a new reading of its file, after the library changed.

#include "model/library/IAssetLibrary.h"
#include "model/timeline/ProjectFixture.h"

namespace TimelineModel {
namespace {

using namespace LibraryModel;

class ReadingAgainTest : public ProjectFixture {
protected:
    void Leave(const Asset& asset) { GetAssetLibrary()->RemoveAsset(asset); }
    void Return(const Asset& asset) { GetAssetLibrary()->AddAsset(asset); }
    bool ShowsWhatAReadingShows() const { return _project->ShowsTheSameAs(*Reopen(_project)); }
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

} // namespace
} // namespace TimelineModel
