// A clip id names one clip for as long as its file lives, also in the file of a build that let SQLite hand the id of a
// deleted clip out again.

#include "model/library/IAssetLibrary.h"
#include "model/timeline/OlderFile.h"
#include "model/timeline/ProjectFixture.h"
#include "support/FullDisk.h"

#include <functional>
#include <sys/stat.h>

namespace TimelineModel {
namespace {

using Base::Sqlite::Database;

class ClipIDTest : public ProjectFixture {
protected:
    /// Rewrites the project's file as a build of `tables` wrote it.
    void WriteFileOf(const std::string& tables) const { TimelineModel::WriteFileOf(_project->GetPath(), tables); }

    bool GivesLastingIDs() const
    {
        Database database;
        database.Open(_project->GetPath());
        auto table = database.Query("SELECT sql FROM sqlite_master WHERE name = 'Clips';");
        return table.Step() && table.Text(0).find("AUTOINCREMENT") != std::string::npos;
    }

    void Open()
    {
        _project = Reopen(_project);
        _primary = _project->GetTrack(0);
    }
};

TEST_F(ClipIDTest, AnOlderFileThatCannotBeUpgradedAtTheOpeningIsUpgradedBeforeAClipTakesAnID)
{
    const Asset moved = AddVideo("X.mov", 2);
    const Asset away = AddVideo("B.mov", 2);
    const Asset last = AddVideo("C.mov", 2);
    const Asset added = AddVideo("N.mov", 2);
    const struct {
        const char* what;
        /// Lasts while what it answers lives.
        std::function<std::shared_ptr<void>(const std::string& path)> fault;
    } faults[] = {
        {"another opening holds a step open", [](const std::string& path) { return HoldWrites(path); }},
        {"another opening holds a reading open",
         [](const std::string& path) { return HoldOpen(path, "SELECT count(*) FROM Clips;"); }},
        {"the disk is full",
         [](const std::string& path) {
             struct stat file {};
             EXPECT_EQ(stat(path.c_str(), &file), 0);
             return std::make_shared<Support::FullDisk>(file.st_size);
         }},
    };
    for (const auto& [what, fault] : faults) {
        SCOPED_TRACE(what);
        _project = NewProject(what);
        _primary = _project->GetTrack(0);
        for (const Asset& asset : {_video, moved, away, last})
            Append(_project, asset);
        EXPECT_EQ(Layout(_primary), "A[0,1200) X[1200,2400) B[2400,3600) C[3600,4800)");
        WriteFileOf(kOlderTables);

        LibraryModel::GetAssetLibrary()->RemoveAsset(away);
        {
            const auto held = fault(_project->GetPath());
            Open();
        }
        EXPECT_FALSE(GivesLastingIDs());
        EXPECT_EQ(Layout(_primary), "A[0,1200) X[1200,2400) C[2400,3600)");

        // The move gives the clip an id, which the undo gives up again.
        EXPECT_TRUE(Step([&] { _primary->MoveClip(_primary->GetClip(1), nullptr); }));
        EXPECT_TRUE(GivesLastingIDs());
        EXPECT_TRUE(Undo());
        EXPECT_TRUE(Step([&] { Append(_project, added); }));
        EXPECT_TRUE(Step([&] { _primary->RemoveClip(_primary->GetClip(1)); }));
        LibraryModel::GetAssetLibrary()->AddAsset(away);
        Open();
        EXPECT_EQ(Layout(_primary), "A[0,1200) B[1200,2400) C[2400,3600) N[3600,4800)");
    }
}

// The copy that the opening could not make is made inside the step that first gives a clip an id. That step is taken
// back on the file like any other once a later reading has laid the clips out anew.
TEST_F(ClipIDTest, AStepThatUpgradedTheFileIsTakenBackOnItAfterALaterReading)
{
    const Asset moved = AddVideo("X.mov", 2);
    const Asset away = AddVideo("B.mov", 2);
    for (const Asset& asset : {_video, moved, away, AddVideo("C.mov", 2)})
        Append(_project, asset);
    WriteFileOf(kOlderTables);
    LibraryModel::GetAssetLibrary()->RemoveAsset(away);
    {
        const auto held = HoldWrites(_project->GetPath());
        Open();
    }
    ASSERT_FALSE(GivesLastingIDs());

    EXPECT_TRUE(Step([&] { _primary->MoveClip(_primary->GetClip(1), nullptr); }));
    EXPECT_TRUE(GivesLastingIDs());
    EXPECT_TRUE(Step([&] { _primary->TrimClip(_primary->GetClip(0), tpTail, tdEarlier, Ticks(300)); }));
    EXPECT_EQ(Layout(_primary), "A[0,900) C[900,2100) X[2100,3300)");
    LibraryModel::GetAssetLibrary()->AddAsset(away);
    std::shared_ptr<IClip> selected;
    ASSERT_TRUE(_project->ReadAgain(selected));
    _primary = _project->GetTrack(0);

    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Layout(_primary), "A[0,1200) X[1200,2400) B[2400,3600) C[3600,4800)");
    EXPECT_EQ(InFile(), InMemory());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(InFile(), InMemory());
}

// Removing the newest clip before the upgrade frees its id too. The editor's look at the file after a library update,
// which knows nothing of the clips removed before, leaves the upgrade to the open project.
TEST_F(ClipIDTest, NoClipTakesTheIDOfOneRemovedBeforeTheUpgrade)
{
    const Asset newest = AddVideo("X.mov", 2);
    const Asset added = AddVideo("N.mov", 2);
    const struct {
        const char* what;
        std::function<void()> meanwhile;
    } cases[] = {
        {"nothing else reads the file", [] {}},
        {"the file is read to compare it with the open project",
         [&] {
             const auto reading = Registry().ReadTimeline(Registry().GetTimelineIndex(_project));
             ASSERT_TRUE(reading);
             EXPECT_TRUE(_project->ShowsTheSameAs(*reading));
         }},
    };
    for (const auto& [what, meanwhile] : cases) {
        SCOPED_TRACE(what);
        _project = NewProject(what);
        _primary = _project->GetTrack(0);
        Append(_project, _video);
        const int removed = Append(_project, newest)->GetClipID();
        WriteFileOf(kOlderTables);
        {
            const auto held = HoldWrites(_project->GetPath());
            Open();
        }
        ASSERT_TRUE(Step([&] { _primary->RemoveClip(_primary->GetClip(1)); }));
        meanwhile();
        EXPECT_FALSE(GivesLastingIDs());

        EXPECT_TRUE(Step([&] { Append(_project, added); }));
        EXPECT_GT(AsClip(_primary->GetClip(1))->GetClipID(), removed);
    }
}

// A file may hold the columns of its table in another order than ours, and a column that no build of ours makes may
// hold what another program stored there.
TEST_F(ClipIDTest, TheUpgradePutsEachValueInTheColumnOfItsName)
{
    Append(_project, _video, 600, 300);
    Append(_project, AddVideo("X.mov", 2));
    std::string tables = kOlderTables;
    tables.replace(tables.find("startTime INTEGER, duration INTEGER"), 35, "duration INTEGER, startTime INTEGER");
    tables.replace(tables.find("imgxml BLOB"), 11, "imgxml BLOB, note TEXT");
    WriteFileOf(tables);
    {
        Database database;
        ASSERT_TRUE(database.Open(_project->GetPath()) && database.Execute("UPDATE Clips SET note = 'kept';"));
    }

    Open();
    EXPECT_EQ(Layout(_primary), "A[0,600)@300 X[600,1800)");
    EXPECT_TRUE(GivesLastingIDs());
    Database database;
    ASSERT_TRUE(database.Open(_project->GetPath()));
    auto notes = database.Query("SELECT count(*) FROM Clips WHERE note = 'kept';");
    ASSERT_TRUE(notes.Step());
    EXPECT_EQ(notes.Integer(0), 2);
}

} // namespace
} // namespace TimelineModel
