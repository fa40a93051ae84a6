// A clip id names one clip for as long as its file lives, also in the file of a build that let SQLite hand the id of a
// deleted clip out again.

#include "base/Sqlite.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/ProjectFixture.h"
#include "support/FullDisk.h"

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace TimelineModel {
namespace {

using Base::Sqlite::Database;

/// The tables as the builds before wrote them, word for word: the Clips table has no AUTOINCREMENT. Their rows are
/// those of this build.
constexpr const char* kOlderTables =
    "CREATE TABLE Timeline (version INTEGER, projectDate TEXT, icon BLOB, durationValue INTEGER, "
    "durationScale INTEGER, timecode INTEGER, renderID INTEGER);"
    "CREATE TABLE Tracks (trackid INTEGER PRIMARY KEY, trackType INTEGER, trackIndex INTEGER KEY);"
    "CREATE TABLE Clips (clipid INTEGER PRIMARY KEY, trackid INTEGER, assetUrl TEXT, startTime INTEGER, "
    "duration INTEGER, renderRequired INTEGER, renderedURL TEXT, imgxml BLOB);"
    "CREATE TABLE Media (mediaid INTEGER PRIMARY KEY, clipid INTEGER, mediaIndex INTEGER, assetUrl TEXT, "
    "renderedUrl TEXT, streams INTEGER, videoTrackID INTEGER, audioTrackID INTEGER, startTime INTEGER, "
    "duration INTEGER, fitMode INTEGER, volume REAL, placeHolder INTEGER, a REAL, b REAL, c REAL, d REAL, tx REAL, "
    "ty REAL, maxDuration INTEGER, sourceRefID TEXT, fadeInDuration INTEGER, fadeOutDuration INTEGER);";

class ClipIDTest : public ProjectFixture {
protected:
    /// Rewrites the project's file as a build of `tables` wrote it: the same rows, in the order of the columns there.
    void WriteFileOf(const std::string& tables) const
    {
        const std::string path = _project->GetPath();
        const std::string older = path + ".older";
        {
            Database database;
            ASSERT_TRUE(database.Open(older) && database.ExecuteScript(tables)
                        && database.Execute("ATTACH DATABASE ? AS newer;", path))
                << database.ErrorMessage();
            for (const char* table : {"Timeline", "Tracks", "Clips", "Media"}) {
                std::string columns;
                auto names = database.Query("SELECT name FROM pragma_table_info(?, 'newer');", table);
                while (names.Step())
                    columns += (columns.empty() ? "" : ", ") + names.Text(0);
                ASSERT_TRUE(database.ExecuteScript("INSERT INTO " + std::string(table) + " (" + columns + ") SELECT "
                                                   + columns + " FROM newer." + table + ";"))
                    << database.ErrorMessage();
            }
        }
        ASSERT_EQ(std::rename(older.c_str(), path.c_str()), 0);
    }

    /// Another connection to the file, within a transaction that has run `statement`.
    static std::shared_ptr<Database> HoldOpen(const std::string& path, const std::string& statement)
    {
        auto database = std::make_shared<Database>();
        EXPECT_TRUE(database->Open(path) && database->Execute("BEGIN") && database->Execute(statement));
        return database;
    }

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
        {"another opening holds a step open",
         [](const std::string& path) { return HoldOpen(path, "UPDATE Timeline SET timecode = timecode;"); }},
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
            const auto held = HoldOpen(_project->GetPath(), "UPDATE Timeline SET timecode = timecode;");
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
