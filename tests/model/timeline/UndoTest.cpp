#include "base/Paths.h"
#include "base/Sqlite.h"
#include "base/URL.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/OlderFile.h"
#include "model/timeline/ProjectFixture.h"
#include "model/timeline/RandomEditor.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>

namespace TimelineModel {
namespace {

using namespace LibraryModel;

class UndoTest : public ProjectFixture {
protected:
    static unsigned Seed()
    {
        const char* const setting = std::getenv("KIV_RANDOM_SEED");
        return setting ? unsigned(std::atol(setting)) : 2012;
    }

    void ExpectSoundLayout() const
    {
        for (const auto& track : _project->GetAllTracks()) {
            Clip previous;
            for (const Clip& clip : track->GetAllClips()) {
                const int64_t previousEnd = previous ? previous->End() : 0;
                EXPECT_GT(clip->Length(), 0);
                EXPECT_TRUE(track->GetTrackEditType() == tePacked ? clip->Start() == previousEnd
                                                                  : clip->Start() >= previousEnd);
                EXPECT_FALSE(clip->IsTransition() && (!previous || previous->IsTransition()));
                previous = clip;
            }
            EXPECT_FALSE(previous && previous->IsTransition());
        }
    }
};

TEST_F(UndoTest, RandomEditsKeepFileMemoryAndHistoryInStep)
{
    AddBlankVideo();
    const Asset dissolve = AddTransition();
    const unsigned seed = Seed();
    SCOPED_TRACE(testing::Message() << "KIV_RANDOM_SEED=" << seed);
    RandomEditor editor(
        _project, {_video, AddPhoto("photo.jpg"), AddTemplate(atTitle, "title.xml", "scene", 2), dissolve, dissolve},
        {AddSong("song.m4a", 2)}, seed);

    std::vector<std::string> history{InMemory()};
    for (int step = 1; step <= 400 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        _project->BeginTransaction("Edit", {}, nullptr);
        editor.Edit();
        if (step % 7 == 0) {
            editor.Edit();
            _project->AbortTransaction();
            EXPECT_EQ(InMemory(), history.back());
        } else {
            // Every step changes something, so that each can be undone.
            Place(_project, _video, 100'000, 20 * (1 + step % 50));
            _music->RemoveClip(_music->GetClip(_music->GetClipCount() - 1));
            EXPECT_TRUE(_project->CommitTransaction({}, nullptr));
            history.push_back(InMemory());
        }
        ExpectSoundLayout();
        ExpectClipsWithinTheirSources();
        EXPECT_EQ(InFile(), history.back());

        constexpr size_t kDepth = 20;
        if (step % 25 != 0)
            continue;
        for (size_t back = 1; back <= kDepth; ++back) {
            ASSERT_TRUE(Undo());
            ASSERT_EQ(InMemory(), history.end()[-1 - back]);
        }
        EXPECT_EQ(InFile(), InMemory());
        for (size_t back = kDepth; back > 0; --back) {
            ASSERT_TRUE(Redo());
            ASSERT_EQ(InMemory(), history.end()[-back]);
        }
        EXPECT_EQ(InFile(), InMemory());
    }
}

/// Each found a fault: 1 and 17 in steps that began from a layout that a reading showed but had not stored, 12 and 36
/// in steps replayed onto clips laid out around others, 2, 5 and 13 in steps replayed onto clips laid out by a rename
/// or by a step taken back on the file. Each run is a test of its own, so that they go side by side.
constexpr unsigned kReadingSeeds[] = {1, 2, 5, 12, 13, 17, 36};

class ReadingUndoTest : public UndoTest, public testing::WithParamInterface<unsigned> {};

// A library update reads the open project anew after a file of it left or came back, and so does a rename. The steps
// made before were laid out around other clips: after each undo and redo the project is what an opening of its file
// shows, and a step undone and redone gives back what the user saw before. Every other seed starts from a file of an
// older build, whose Clips table the opening could not copy: the step that first gives a clip an id copies it.
TEST_P(ReadingUndoTest, StepsOutliveReadingsOfTheFileAfterClipsLeaveAndComeBackAndRenames)
{
    // A seed that is set replaces them all, and runs once.
    if (std::getenv("KIV_RANDOM_SEED") && GetParam() != kReadingSeeds[0])
        GTEST_SKIP() << "KIV_RANDOM_SEED is set";
    AddBlankVideo();
    const Asset dissolve = AddTransition();
    const unsigned seed = std::getenv("KIV_RANDOM_SEED") ? Seed() : GetParam();
    SCOPED_TRACE(testing::Message() << "KIV_RANDOM_SEED=" << seed);
    const Asset away = AddVideo("B.mov", 3);
    const Asset song = AddSong("song.m4a", 4);
    const std::vector<Asset> leaving{away, song};
    RandomEditor editor(
        _project,
        {_video, away, AddPhoto("photo.jpg"), AddTemplate(atTitle, "title.xml", "scene", 2), dissolve, dissolve},
        {song, AddSong("other.m4a", 3)}, seed);
    std::set<Asset> gone;
    if (seed % 2 == 1) {
        for (const Asset& asset : {_video, away, _video})
            Append(_project, asset);
        WriteFileOf(_project->GetPath(), kOlderTables);
        const auto held = HoldWrites(_project->GetPath());
        _project = Reopen(_project);
        editor.SetProject(_project);
    }
    _music = _project->GetTrack(1);
    int renames = 0;

    // As many as a project keeps.
    constexpr size_t kSteps = 50;
    // What the project shows, where an opening of its file shows the same. A clip that was crowded out stays out until
    // the file is read again, and the reading lets it back where its span is free by then.
    const auto shown = [&]() -> std::optional<std::string> {
        if (_project->GetCrowdedOutClipCount() > 0)
            return std::nullopt;
        return InMemory();
    };
    // What each step gives back; unknown for the steps made before the last reading until they are taken.
    std::vector<std::optional<std::string>> history{shown()};
    std::vector<std::optional<std::string>> undone;
    const auto expectSeen = [&](std::optional<std::string>& seen, const char* what) {
        if (seen) {
            EXPECT_EQ(InMemory(), *seen) << what;
        }
        seen = shown();
    };
    const auto forgetSeen = [&] {
        for (auto& seen : history)
            seen.reset();
        for (auto& seen : undone)
            seen.reset();
        history.back() = shown();
    };
    const auto readAgain = [&] {
        const auto primary = _project->GetTrack(0);
        const std::shared_ptr<IClip> selected = primary->GetClip(editor.Below(primary->GetClipCount() + 1));
        const int selectedID = selected ? AsClip(selected)->GetClipID() : kNotStored;
        std::shared_ptr<IClip> same = selected;
        const bool couldUndo = _project->CanUndo();
        const bool couldRedo = _project->CanRedo();
        ASSERT_TRUE(_project->ReadAgain(same));
        EXPECT_EQ(_project->CanUndo(), couldUndo);
        EXPECT_EQ(_project->CanRedo(), couldRedo);
        EXPECT_EQ(same, selectedID == kNotStored ? nullptr : _project->GetClipByID(selectedID));
        forgetSeen();
    };
    bool changedUnread = false;
    const char* const stepsSetting = std::getenv("KIV_RANDOM_STEPS");
    const int steps = stepsSetting ? std::atoi(stepsSetting) : 400;
    for (int step = 1; step <= steps && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        // Only a reading of the file follows a change of the library that the editor did not take up.
        const long choice = changedUnread ? editor.Below(2) : editor.Below(12);
        SCOPED_TRACE(choice == 0   ? (changedUnread ? "the editor comes back" : "a file leaves or returns")
                     : choice == 1 ? "a rename"
                     : choice <= 3 ? "undo"
                     : choice == 4 ? "redo"
                                   : "an edit");
        if (choice == 1) {
            // The reading shows the library's change that the editor did not take up, and a clip that was crowded out
            // comes back where its span is free again. Otherwise what the project shows stays as it is.
            const bool mayChange = std::exchange(changedUnread, false) || _project->GetCrowdedOutClipCount() > 0;
            const std::string before = InMemory();
            ASSERT_TRUE(Registry().RenameTimeline(_project, "Renamed " + std::to_string(++renames)));
            _music = _project->GetTrack(1);
            if (mayChange)
                forgetSeen();
            else
                EXPECT_EQ(InMemory(), before);
        } else if (choice == 0 && changedUnread) {
            readAgain();
            changedUnread = false;
        } else if (choice == 0) {
            const Asset& asset = leaving[size_t(editor.Below(2))];
            const bool leaves = !gone.contains(asset);
            if (leaves) {
                gone.insert(asset);
                GetAssetLibrary()->RemoveAsset(asset);
            } else {
                gone.erase(asset);
                GetAssetLibrary()->AddAsset(asset);
            }
            editor.SetAway(asset, leaves);
            // The editor was elsewhere, or takes the change up at once.
            if (editor.Below(3) == 0)
                changedUnread = true;
            else
                readAgain();
        } else if (choice <= 3) {
            // Runs of undo reach the steps made before the readings.
            for (long count = 1 + editor.Below(6); count > 0 && history.size() > 1; --count) {
                ASSERT_TRUE(Undo());
                undone.push_back(history.back());
                history.pop_back();
                expectSeen(history.back(), "undo");
            }
        } else if (choice == 4) {
            for (long count = 1 + editor.Below(6); count > 0 && !undone.empty(); --count) {
                ASSERT_TRUE(Redo());
                history.push_back(undone.back());
                undone.pop_back();
                expectSeen(history.back(), "redo");
            }
        } else {
            _project->BeginTransaction("Edit", {}, nullptr);
            editor.Edit();
            // Every step changes something, so that each can be undone.
            Place(_project, _video, 100'000, 20 * (1 + step % 50));
            _music->RemoveClip(_music->GetClip(_music->GetClipCount() - 1));
            EXPECT_TRUE(_project->CommitTransaction({}, nullptr));
            history.emplace_back(shown());
            if (history.size() > kSteps + 1)
                history.erase(history.begin());
            undone.clear();
        }
        ExpectSoundLayout();
        if (changedUnread)
            continue;
        ExpectClipsWithinTheirSources();
        if (_project->GetCrowdedOutClipCount() == 0) {
            EXPECT_EQ(InFile(), InMemory());
        }
    }
    for (const Asset& asset : gone)
        GetAssetLibrary()->AddAsset(asset);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReadingUndoTest, testing::ValuesIn(kReadingSeeds));

// A step made while a clip was away writes more rows than its actions name, and the file recorded them under the
// project's name of then. Taken back and done again on the file, after a rename and the clip's return, they point at
// the movies where the rename moved them.
TEST_F(UndoTest, AStepTakenBackOnTheFileAfterARenameFindsItsMovies)
{
    const Asset away = AddVideo("B.mov", 2);
    Append(_project, _video);
    Append(_project, away);
    const Clip photo = Append(_project, AddPhoto("photo.jpg"));
    Render(_project, photo);
    std::shared_ptr<IClip> selected;
    GetAssetLibrary()->RemoveAsset(away);
    ASSERT_TRUE(_project->ReadAgain(selected));
    ASSERT_TRUE(Step([&] { _primary->RemoveClip(_primary->GetClip(1)); }));
    ASSERT_TRUE(Registry().RenameTimeline(_project, "Renamed"));
    GetAssetLibrary()->AddAsset(away);
    ASSERT_TRUE(_project->ReadAgain(selected));

    _primary = _project->GetTrack(0);
    ASSERT_TRUE(Undo());
    ASSERT_EQ(_primary->GetClipCount(), 3);
    const std::string movie = _primary->GetClip(2)->GetMedia(0)->GetRenderedURL();
    EXPECT_THAT(movie, testing::HasSubstr("Renamed"));
    EXPECT_TRUE(PI_Paths_FileExists(movie));
    EXPECT_EQ(InFile(), InMemory());
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(PI_Paths_FileExists(movie)) << "the step names it";
}

// A rename reads the file anew like an update does: here it brings back a clip whose file came back while the editor
// was elsewhere. The steps made before are taken back on the file, around the clip that came back.
TEST_F(UndoTest, AStepMadeBeforeARenameThatBroughtAClipBackIsTakenBackOnTheFile)
{
    const Asset away = AddVideo("B.mov", 3);
    for (const Asset& asset : {_video, away, AddVideo("C.mov", 2)})
        Append(_project, asset);
    const std::string before = InMemory();
    GetAssetLibrary()->RemoveAsset(away);
    std::shared_ptr<IClip> selected;
    ASSERT_TRUE(_project->ReadAgain(selected));
    ASSERT_TRUE(Step([&] { _primary->TrimClip(_primary->GetClip(0), tpTail, tdEarlier, Ticks(300)); }));
    ASSERT_TRUE(Step([&] { _primary->MoveClip(_primary->GetClip(1), _primary->GetClip(0)); }));
    GetAssetLibrary()->AddAsset(away);
    ASSERT_TRUE(Registry().RenameTimeline(_project, "Renamed"));
    _primary = _project->GetTrack(0);
    ASSERT_EQ(_primary->GetClipCount(), 3);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(InFile(), InMemory());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Layout(_primary), "A[0,1200) B[1200,3000) C[3000,4200)");
    EXPECT_EQ(InFile(), InMemory());
    EXPECT_EQ(InMemory(), before);
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(InFile(), InMemory());
}

// A step taken back on the file brings each of its rows from one side of it to the other. A row that is not there, as
// where another program changed the file, fails the undo, which says so and leaves the project as it was.
TEST_F(UndoTest, AStepWhoseRowIsNoLongerInTheFileIsNotTakenBack)
{
    const Asset away = AddVideo("B.mov", 2);
    ASSERT_TRUE(Step([&] { Append(_project, away); }));
    ASSERT_TRUE(Step([&] { Append(_project, _video); }));
    GetAssetLibrary()->RemoveAsset(away);
    std::shared_ptr<IClip> selected;
    ASSERT_TRUE(_project->ReadAgain(selected));
    const std::string before = InMemory();
    {
        Base::Sqlite::Database other;
        ASSERT_TRUE(other.Open(_project->GetPath()));
        ASSERT_TRUE(other.Execute("DELETE FROM Media WHERE clipid = ?;", AsClip(_primary->GetClip(0))->GetClipID()));
    }
    const std::string damaged = InFile();

    EXPECT_FALSE(Undo());
    EXPECT_THAT(_project->GetStorageError(), testing::HasSubstr("no longer in the project's file"));
    EXPECT_TRUE(_project->WasStepNotInFile());
    EXPECT_FALSE(_project->WasFileInUse());
    EXPECT_EQ(InMemory(), before);
    EXPECT_EQ(InFile(), damaged);
    EXPECT_TRUE(_project->CanUndo());
    GetAssetLibrary()->AddAsset(away);
}

// Photos get their movies after the steps that add them. Once another clip has left, a step taken back on the file
// takes the movie made since with it, as a step replayed onto the objects does, and keeps one that the step names.
TEST_F(UndoTest, AStepTakenBackOnTheFileTakesTheMovieMadeSinceAndKeepsItsOwn)
{
    const Asset away = AddVideo("B.mov", 2);
    const Asset photo = AddPhoto("photo.jpg");
    ASSERT_TRUE(Step([&] { Append(_project, away); }));
    ASSERT_TRUE(Step([&] { Append(_project, photo); }));
    const std::string first = Render(_project, AsClip(_primary->GetClip(1)));
    ASSERT_TRUE(Step([&] { Append(_project, photo); }));
    const std::string second = Render(_project, AsClip(_primary->GetClip(2)));
    ASSERT_TRUE(Step([&] { _primary->RemoveClip(_primary->GetClip(2)); }));
    GetAssetLibrary()->RemoveAsset(away);
    std::shared_ptr<IClip> selected;
    ASSERT_TRUE(_project->ReadAgain(selected));

    // The removal names the second photo's movie on both sides.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(PI_Paths_FileExists(second));
    EXPECT_EQ(_primary->GetClip(1)->GetMedia(0)->GetRenderedURL(), second);
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(PI_Paths_FileExists(second));
    EXPECT_TRUE(PI_Paths_FileExists(first));
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(PI_Paths_FileExists(first));
    EXPECT_EQ(InFile(), InMemory());
    GetAssetLibrary()->AddAsset(away);
}

TEST_F(UndoTest, HandsBackTheTimeAndSelectionOfEitherSide)
{
    const Clip first = Append(_project, _video);
    EXPECT_FALSE(_project->CanUndo());
    _project->SetIcon({1, 2, 3});

    EXPECT_TRUE(_project->BeginTransaction("Insert", Ticks(100), first));
    EXPECT_FALSE(_project->BeginTransaction("Nested", Ticks(7), nullptr));
    const Clip second = Append(_project, _video);
    EXPECT_TRUE(_project->CommitTransaction(Ticks(1200), second));
    EXPECT_EQ(Reopen(_project)->GetIconDataSize(), 0);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(_time, Ticks(100));
    EXPECT_EQ(_selection, first);
    Step([&] { EXPECT_FALSE(Redo()); });
    ASSERT_TRUE(Redo());
    EXPECT_EQ(_time, Ticks(1200));
    EXPECT_EQ(_selection, _primary->GetClip(1));

    EXPECT_FALSE(_project->CommitTransaction({}, nullptr));
    EXPECT_EQ(_project->GetStorageError(), "");
}

TEST_F(UndoTest, KeepsFiftySteps)
{
    for (int step = 0; step < 51; ++step)
        Step([&] { Append(_project, _video); });
    while (Undo()) {}
    EXPECT_EQ(_primary->GetClipCount(), 1);
    Step([&] { Append(_project, _video); });
    EXPECT_FALSE(_project->CanRedo());
}

TEST_F(UndoTest, AnAbortKeepsHandlesAndNeverRepeatsARenderID)
{
    const Clip kept = Append(_project, _video);
    const std::string before = InMemory();

    _project->BeginTransaction("Drag", {}, nullptr);
    kept->GetMedia(0)->SetVolume(0.5);
    const Clip added = Append(_project, _video);
    _primary->RemoveClip(kept);
    _project->RemoveTrack(_music);
    EXPECT_EQ(_project->GetNextRenderID(), 1);
    EXPECT_TRUE(_project->AbortTransaction());

    EXPECT_EQ(InMemory(), before);
    EXPECT_EQ(InFile(), before);
    EXPECT_EQ(_primary->GetClip(0), kept);
    EXPECT_FALSE(added->GetMedia(0)->UpdateArchive());
    EXPECT_EQ(Reopen(_project)->GetNextRenderID(), 2);
}

TEST_F(UndoTest, ATrialEditLeavesNoTrace)
{
    const Clip clip = Append(_project, _video);
    const std::string before = InFile();
    _primary->SetIgnoreArchive(true);
    Step([&] { _primary->TrimClip(clip, tpTail, tdEarlier, Ticks(200)); });
    EXPECT_EQ(InFile(), before);
    EXPECT_FALSE(_project->CanUndo());
}

// A render that finishes while a step is being made, from a drag to the commit of a removal, is no part of the step:
// the title stays rendered through its undo and redo. One that the step outdated, or that an aborted step leaves
// behind, is deleted rather than named by nothing.
TEST_F(UndoTest, ARenderThatFinishesDuringAStepOutlivesItsUndo)
{
    const Clip title = Append(_project, AddTemplate(atTitle, "title.xml", "scene", 2));
    const Clip last = Append(_project, _video);

    ASSERT_TRUE(_project->BeginTransaction("Remove Clip", {}, nullptr));
    _primary->RemoveClip(last);
    const std::string movie = Render(_project, title);
    ASSERT_TRUE(_project->CommitTransaction({}, nullptr));
    EXPECT_EQ(title->GetMediaAt(0)->GetRenderedURL(), movie);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(title->GetMediaAt(0)->GetRenderedURL(), movie);
    EXPECT_TRUE(PI_Paths_FileExists(movie));
    EXPECT_EQ(InFile(), InMemory());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(title->GetMediaAt(0)->GetRenderedURL(), movie);
    EXPECT_EQ(InFile(), InMemory());

    // The render shows the clip as long as it was when it finished.
    const auto rendered = [&] {
        const int64_t length = title->GetDuration().value;
        return Render(_project, title, [title, length] { return title->GetDuration().value == length; });
    };
    for (const bool trimsAfter : {true, false}) {
        SCOPED_TRACE(trimsAfter ? "outdated by the rest of the step" : "left by an aborted step");
        ASSERT_TRUE(_project->BeginTransaction("Trim", {}, nullptr));
        if (!trimsAfter)
            _primary->TrimClip(title, tpTail, tdEarlier, Ticks(300));
        const std::string outdated = rendered();
        if (trimsAfter)
            _primary->TrimClip(title, tpTail, tdEarlier, Ticks(300));
        EXPECT_TRUE(trimsAfter ? _project->CommitTransaction({}, nullptr) : _project->AbortTransaction());
        EXPECT_FALSE(title->IsRendered());
        EXPECT_FALSE(PI_Paths_FileExists(outdated));
        EXPECT_EQ(InFile(), InMemory());
    }
}

TEST_F(UndoTest, RendersArriveDuringEditsAndAfterTheProjectIsGone)
{
    const Clip photo = Append(_project, AddPhoto("photo.jpg"));
    std::atomic<bool> isRendering = true;
    std::jthread renderer([&] {
        for (int count = 0; count < 10; ++count)
            Render(_project, photo);
        isRendering = false;
    });
    // Steps are made for as long as movies arrive, so that most arrive while one is open.
    for (int count = 0; count < 30 || isRendering; ++count)
        Step([&] { _primary->InsertClip(MakeClip(_project, _video), photo); });
    renderer.join();
    EXPECT_EQ(InFile(), InMemory());

    // The photo keeps its last movie through every undo and redo, and no other is left.
    const std::string movie = photo->GetMediaAt(0)->GetRenderedURL();
    const auto expectOnlyTheLastMovie = [&] {
        EXPECT_EQ(photo->GetMediaAt(0)->GetRenderedURL(), movie);
        EXPECT_EQ(InFile(), InMemory());
        const std::string folder = Base::RenderFolderOfProject(_project->GetName()).value();
        EXPECT_THAT(Base::ListFolder(folder),
                    testing::ElementsAre(Base::FileName(PI_Paths_FileURLToPath(movie).value_or(movie))));
    };
    while (Undo()) {}
    expectOnlyTheLastMovie();
    while (Redo()) {}
    expectOnlyTheLastMovie();

    _project.reset();
    EXPECT_FALSE(photo->GetMedia(0)->UpdateArchive());
}

} // namespace
} // namespace TimelineModel
