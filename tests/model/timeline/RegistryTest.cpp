#include "base/File.h"
#include "base/Paths.h"
#include "base/Sqlite.h"
#include "model/library/IAssetLibrary.h"
#include "model/storage/ProjectFolders.h"
#include "model/timeline/ProjectFixture.h"

namespace TimelineModel {
namespace {

class RegistryTest : public ProjectFixture {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (long index = 0; index < Registry().GetTimelineCount(); ++index)
            names.push_back(Registry().GetTimelineName(index));
        return names;
    }

    static void RunSQL(const std::string& path, const std::string& script)
    {
        Base::Sqlite::Database database;
        ASSERT_TRUE(database.Open(path) && database.ExecuteScript(script)) << database.ErrorMessage();
    }

    static int64_t VersionOf(const std::string& path)
    {
        Base::Sqlite::Database database;
        database.Open(path);
        auto query = database.Query("SELECT version FROM Timeline");
        return query.Step() ? query.Integer(0) : -1;
    }

    static constexpr const char* kBackToVersion9 = "ALTER TABLE Media DROP fadeInDuration;"
                                                   "ALTER TABLE Media DROP fadeOutDuration;"
                                                   "UPDATE Timeline SET version = 9;";
};

using testing::ElementsAre;

TEST_F(RegistryTest, NumbersNamesThatAreTakenAndRefusesThoseThatAreNoFileNames)
{
    NewProject("Trip");
    NewProject("Trip");
    NewProject("apple");
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../x", "a/b", "x-journal", std::string(250, 'x')}) {
        EXPECT_FALSE(NewProject(name)) << name;
        EXPECT_FALSE(Registry().RenameTimeline(_project, name)) << name;
    }
    EXPECT_FALSE(Registry().RenameTimeline(_project, "Trip 1"));
    EXPECT_TRUE(Registry().RenameTimeline(_project, "Trip"));
    EXPECT_EQ(_project->GetTrack(0), _primary);

    Step([&] {
        Append(_project, _video);
        Registry().Enumerate();
    });
    EXPECT_THAT(Names(), ElementsAre("Trip", "Trip 1", "Trip 2", "apple"));
}

TEST_F(RegistryTest, RendersFollowTheirProject)
{
    _project = NewProject("Bob's trip");
    const Clip photo = Append(_project, AddPhoto("photo.jpg"));
    Render(_project, photo);
    Step([&] { _project->GetTrack(0)->RemoveClip(photo); });

    ASSERT_TRUE(Registry().RenameTimeline(_project, "100% Zoë's?"));
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(_project->NeedRender());
    ASSERT_TRUE(Registry().RenameTimeline(_project, "Home"));
    EXPECT_THAT(Names(), ElementsAre("Home", "Trip"));
    const std::string movie = Reopen(_project)->GetTrack(0)->GetClip(0)->GetMedia(0)->GetRenderedURL();
    EXPECT_THAT(movie, testing::EndsWith("/RenderFiles/Home/1.mov"));

    EXPECT_FALSE(Registry().DeleteTimeline(Registry().CreateEmptyTimeline()));
    EXPECT_TRUE(PI_Paths_FileExists(movie));
    EXPECT_TRUE(Registry().DeleteTimeline(_project));
    EXPECT_THAT(Names(), ElementsAre("Trip"));
    EXPECT_THAT(Base::ListFolder(Base::RenderFilesFolder()), testing::IsEmpty());
}

TEST_F(RegistryTest, WhatIsNoSoundProjectIsLeftAloneUntilItIsDeleted)
{
    for (int count = 0; count < 3; ++count)
        Append(_project, _video);
    const std::string sound = Base::ReadFile(_project->GetPath()).value();
    std::string scribbled = sound;
    std::fill(scribbled.end() - 4096, scribbled.end(), 'x');

    Base::WriteFileAtomically(ProjectPath("cut"), sound.substr(0, sound.size() / 2));
    Base::WriteFileAtomically(ProjectPath("scribbled"), scribbled);
    Base::WriteFileAtomically(ProjectPath("text"), "Remember the milk.");
    RunSQL(ProjectPath("foreign"), "CREATE TABLE Recipes (name TEXT);");
    RunSQL(ProjectPath("lookalike"), "CREATE TABLE Timeline (version INTEGER); INSERT INTO Timeline VALUES (0);");
    Base::CreateFolder(ProjectPath("folder"));
    Registry().Enumerate();

    ASSERT_EQ(Registry().GetTimelineCount(), 7);
    EXPECT_TRUE(Registry().GetTimeline(0, false));
    for (long index = 1; index < Registry().GetTimelineCount(); ++index) {
        const std::string path = ProjectPath(Registry().GetTimelineName(index));
        const auto before = Base::ReadFile(path);
        Registry().GetTimeline(index, true);
        EXPECT_FALSE(Registry().GetTimeline(index, false)) << path;
        EXPECT_TRUE(Base::ReadFile(path) == before) << path;
    }

    for (const std::string name : {"cut", "scribbled", "text", "foreign", "lookalike", "folder", "../Projects/Trip"})
        Registry().DeleteDamagedTimeline(name);
    EXPECT_THAT(Names(), ElementsAre("Trip", "folder"));
}

TEST_F(RegistryTest, AClipComesBackWithItsAsset)
{
    Append(_project, _video);
    LibraryModel::GetAssetLibrary()->RemoveAsset(_video);
    EXPECT_EQ(Reopen(_project)->GetTrack(0)->GetClipCount(), 0);

    AddAsset(LibraryModel::atVideo, _video->GetURL(), 2);
    PI_Paths_RemoveFile(Files().Path("A.mov"));
    EXPECT_TRUE(Reopen(_project)->GetTrack(0)->GetClip(0)->GetMedia(0)->IsMissing());
}

TEST_F(RegistryTest, OnlyAnEditStoresTheLayoutWithoutAnAbsentClip)
{
    Append(_project, _video);
    _primary->InsertClip(MakeClip(_project, AddTransition()), Append(_project, AddPhoto("photo.jpg")));
    const std::string whole = InMemory();

    LibraryModel::GetAssetLibrary()->RemoveAsset(_video);
    _project = Reopen(_project);
    EXPECT_EQ(_project->GetTrack(0)->GetClipCount(), 1);
    _project->BeginTransaction("Cancelled", {}, nullptr);
    _project->AbortTransaction();
    LibraryModel::GetAssetLibrary()->AddAsset(_video);
    EXPECT_EQ(InFile(), whole);

    LibraryModel::GetAssetLibrary()->RemoveAsset(_video);
    const std::string shortened = InMemory();
    EXPECT_TRUE(Step([&] { _project->GetTrack(0)->SplitClip(Ticks(600)); }));
    EXPECT_EQ(InFile(), InMemory());
    EXPECT_TRUE(Undo());
    EXPECT_EQ(InMemory(), shortened);
}

TEST_F(RegistryTest, AClipAwayFromTheLibraryComesBackAtItsPlaceAfterEdits)
{
    const Asset away = AddVideo("B.mov", 2);
    const Asset song = AddSong("song.m4a", 3);
    Append(_project, _video);
    _primary->InsertClip(MakeClip(_project, AddTransition()), Append(_project, away));
    Append(_project, AddVideo("C.mov", 2));
    Place(_project, away, 300);
    Place(_project, song, 1500);
    const auto layout = [&] { return Layout(_project->GetTrack(0)) + " | " + Layout(_project->GetTrack(1)); };
    EXPECT_EQ(layout(), "A[0,900) T[900,1500) B[1500,2400)@300 C[2400,3600) | B[300,1500) song[1500,3300)");

    // Its file stays: the library is yet to be updated.
    LibraryModel::GetAssetLibrary()->RemoveAsset(away);
    _project = Reopen(_project);
    EXPECT_EQ(_project->GetUnlistedClipCount(), 2);
    EXPECT_EQ(layout(), "A[0,900) C[900,2100) | song[1500,3300)");

    // The hidden clips stay after the clip before them, ahead of a clip put there meanwhile.
    const auto track = _project->GetTrack(0);
    EXPECT_TRUE(Step([&] { track->InsertClip(MakeClip(_project, AddPhoto("E.jpg"), 600), track->GetClip(1)); }));
    EXPECT_TRUE(Step([&] { Append(_project, AddPhoto("D.jpg"), 600); }));
    EXPECT_TRUE(Step([&] { track->RemoveClip(track->GetClip(1)); }));
    EXPECT_TRUE(Undo());
    EXPECT_TRUE(Step([&] { track->MoveClip(track->GetClip(2), track->GetClip(0)); }));
    EXPECT_EQ(layout(), "C[0,1200) A[1200,2100) E[2100,2700) D[2700,3300) | song[1500,3300)");
    EXPECT_EQ(InFile(), InMemory());

    AddAsset(LibraryModel::atVideo, away->GetURL(), 2, "B.mov");
    _project = Reopen(_project);
    EXPECT_EQ(_project->GetUnlistedClipCount(), 0);
    EXPECT_EQ(layout(), "C[0,1200) A[1200,2100) T[2100,2700) B[2700,3600)@300 E[3600,4200) D[4200,4800) | "
                        "B[300,1500) song[1500,3300)");
    EXPECT_EQ(InFile(), InMemory());
}

TEST_F(RegistryTest, ClipsAwayAtTheHeadOfATrackComeBackThere)
{
    Append(_project, _video);
    Append(_project, _video);
    Append(_project, AddVideo("C.mov", 2));
    LibraryModel::GetAssetLibrary()->RemoveAsset(_video);
    _project = Reopen(_project);
    EXPECT_TRUE(Step([&] { Append(_project, AddPhoto("D.jpg"), 600); }));
    EXPECT_EQ(Layout(_project->GetTrack(0)), "C[0,1200) D[1200,1800)");

    AddAsset(LibraryModel::atVideo, _video->GetURL(), 2, "A.mov");
    EXPECT_EQ(Layout(Reopen(_project)->GetTrack(0)), "A[0,1200) A[1200,2400) C[2400,3600) D[3600,4200)");
}

TEST_F(RegistryTest, AnEarlierOpeningDoesNotTakeRenderIDsBack)
{
    const Project earlier = Reopen(_project);
    const long id = _project->GetNextRenderID();
    earlier->SetIcon({1});
    EXPECT_GT(Reopen(_project)->GetNextRenderID(), id);
}

TEST_F(RegistryTest, AnUpgradeKeepsTheHeader)
{
    _project->SetProjectDate("St John's Day");
    _project->SetIcon({1, 2, 3});
    RunSQL(_project->GetPath(), kBackToVersion9 + std::string("UPDATE Timeline SET renderID = 7;"));

    EXPECT_EQ(Reopen(_project)->GetNextRenderID(), 7);
    EXPECT_EQ(VersionOf(_project->GetPath()), 10);
    const auto header = Registry().GetTimeline(0, true);
    EXPECT_EQ(header->GetProjectDate(), "St John's Day");
    EXPECT_THAT(header->GetIconData(), ElementsAre(1, 2, 3));
    EXPECT_EQ(header->GetTrackCount(), 0);
}

TEST_F(RegistryTest, AnOldFileIsUpgradedWhollyOrNotAtAll)
{
    Append(_project, _video);
    const std::string path = _project->GetPath();
    RunSQL(path, kBackToVersion9
                     + std::string("ALTER TABLE Media DROP sourceRefID; DROP TABLE Timeline;"
                                   "CREATE TABLE Timeline (version INTEGER);"
                                   "INSERT INTO Timeline VALUES (4);"));
    // A later step finds the column that it wants to add.
    EXPECT_FALSE(Reopen(_project));
    EXPECT_EQ(VersionOf(path), 4);

    RunSQL(path, "ALTER TABLE Clips DROP imgxml;");
    EXPECT_EQ(InFile(), InMemory());
    EXPECT_EQ(VersionOf(path), 10);
    EXPECT_EQ(Reopen(_project)->GetTimecode(), tc30);
    EXPECT_EQ(Reopen(_project)->GetNextRenderID(), 1);
}

} // namespace
} // namespace TimelineModel
