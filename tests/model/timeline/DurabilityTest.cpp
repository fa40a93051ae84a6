#include "base/Container.h"
#include "base/Paths.h"
#include "base/Sqlite.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/ProjectFixture.h"
#include "support/media/TestMedia.h"

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TimelineModel {
namespace {

/// While it lives no file can be written beyond `bytes`, as on a full disk.
class DiskLimit {
public:
    explicit DiskLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &_previous);
        const rlimit limit{bytes, _previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~DiskLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }

private:
    rlimit _previous{};
    sighandler_t _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
};

class DurabilityTest : public ProjectFixture {
protected:
    static constexpr long kWindow = 5;

    /// A project's n-th step inserts a clip of volume n at the head and keeps only the newest clips, which rewrites
    /// every clip row. Answers n.
    long MakeNextStep(const Project& project) const
    {
        const auto track = project->GetTrack(0);
        const long number = StepsIn(project) + 1;
        const Clip clip = MakeClip(project, _video);
        clip->GetMedia(0)->SetVolume(double(number));

        project->BeginTransaction("Insert", {}, nullptr);
        track->InsertClip(clip, track->GetClip(0));
        if (number > kWindow)
            track->RemoveClip(track->GetClip(kWindow));
        return project->CommitTransaction({}, nullptr) ? number : -1;
    }

    static long StepsIn(const Project& project)
    {
        const auto newest = project->GetTrack(0)->GetClip(0);
        return newest ? std::lround(newest->GetMedia(0)->GetVolume()) : 0;
    }

    /// Lets a child process edit until it is killed, and answers the last step that it saw committed.
    long EditUntilKilled(const std::string& path, useconds_t lifetime) const
    {
        int reports[2];
        EXPECT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        if (child == 0) {
            const Project project = Timeline::Open("Trip", path, false);
            for (long step = StepsIn(project); write(reports[1], &step, sizeof step) > 0;)
                step = MakeNextStep(project);
            _exit(EXIT_FAILURE);
        }

        close(reports[1]);
        long committed = -1;
        EXPECT_GT(read(reports[0], &committed, sizeof committed), 0);
        usleep(lifetime);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(reports[0], &committed, sizeof committed) > 0) {}
        close(reports[0]);
        return committed;
    }
};

TEST_F(DurabilityTest, AKilledProcessLeavesExactlyItsCommittedSteps)
{
    const std::string path = std::exchange(_project, nullptr)->GetPath();
    std::minstd_rand random;
    for (int round = 0; round < 200 && !HasFailure(); ++round) {
        const long committed = EditUntilKilled(path, random() % 10'000);
        Registry().Enumerate();
        ASSERT_EQ(Registry().GetTimelineCount(), 1);
        const int64_t storedDuration = Registry().GetTimeline(0, true)->GetTimelineDuration().value;
        const Project project = Timeline::Open("Trip", path, false);
        ASSERT_TRUE(project);

        // The kill may fall between a commit and its report.
        const long steps = StepsIn(project);
        EXPECT_THAT(steps, testing::AnyOf(committed, committed + 1));
        const auto track = project->GetTrack(0);
        ASSERT_EQ(track->GetClipCount(), std::min(steps, kWindow));
        EXPECT_EQ(storedDuration, 1200 * track->GetClipCount());
        for (long index = 0; index < track->GetClipCount(); ++index)
            EXPECT_EQ(track->GetClip(index)->GetMedia(0)->GetVolume(), double(steps - index));
    }
}

TEST_F(DurabilityTest, AStepThatCannotBeStoredIsTakenBack)
{
    const Asset title = AddTemplate(LibraryModel::atTitle, "title.xml", std::string(200'000, 'x'), 1);
    Step([&] { Append(_project, _video); });
    const std::string before = InMemory();

    // Nothing at all can be written; then the journal can, but the file cannot grow.
    for (const rlim_t room : {0, 100'000}) {
        bool committed = true;
        {
            const DiskLimit limit(room);
            committed = Step([&] {
                _primary->RemoveClip(_primary->GetClip(0));
                Append(_project, title);
            });
        }
        EXPECT_FALSE(committed);
        EXPECT_NE(_project->GetStorageError(), "");
        EXPECT_FALSE(_project->WasFileInUse());
        EXPECT_EQ(InMemory(), before);
        EXPECT_EQ(InFile(), before);
    }

    const bool undoneWhileFull = (DiskLimit(0), Undo());
    EXPECT_FALSE(undoneWhileFull);
    EXPECT_EQ(InMemory(), before);
    EXPECT_TRUE(Undo());
    EXPECT_FALSE(_project->CanUndo());
    EXPECT_EQ(InFile(), InMemory());
}

// Once a clip has left with its file, a step made before is taken back on the file's rows.
TEST_F(DurabilityTest, AnEarlierStepThatTheFullDiskCannotTakeBackLeavesTheProjectAsItWas)
{
    const Asset away = AddVideo("B.mov", 2);
    for (const Asset& asset : {_video, away, _video})
        Step([&] { Append(_project, asset); });
    LibraryModel::GetAssetLibrary()->RemoveAsset(away);
    std::shared_ptr<IClip> selected;
    ASSERT_TRUE(_project->ReadAgain(selected));
    const std::string before = InMemory();

    const bool undoneWhileFull = (DiskLimit(0), Undo());
    EXPECT_FALSE(undoneWhileFull);
    EXPECT_NE(_project->GetStorageError(), "");
    EXPECT_EQ(InMemory(), before);
    EXPECT_EQ(InFile(), before);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Layout(_primary), "A[0,1200)");
    EXPECT_EQ(InFile(), InMemory());
    LibraryModel::GetAssetLibrary()->AddAsset(away);
}

// Another program holds the project's file for writing, as sqlite3 does after "BEGIN IMMEDIATE". An edit waits for it
// two seconds at most, whatever it runs: a render id handed out in the step is stored at once, and again after the
// step was taken back. Unbounded, each of the two would wait as long.
TEST_F(DurabilityTest, AnEditWhileAnotherProgramHoldsTheFileWaitsTwoSecondsAtMostAndSaysWhy)
{
    using std::chrono::steady_clock;
    constexpr auto kLongestEdit = Base::Sqlite::Database::kBusyWait * 3 / 2;
    Step([&] { Append(_project, _video); });
    Step([&] { Append(_project, AddPhoto("photo.jpg")); });
    const std::string before = InMemory();
    const struct {
        const char* what;
        std::function<bool()> edit;
    } edits[] = {
        {"a step that hands out a render id",
         [&] {
             return Step([&] {
                 _project->GetNextRenderID();
                 _primary->RemoveClip(_primary->GetClip(1));
             });
         }},
        {"an undo", [&] { return Undo(); }},
    };
    {
        Base::Sqlite::Database other;
        ASSERT_TRUE(other.Open(_project->GetPath()) && other.Execute("BEGIN IMMEDIATE"));
        for (const auto& [what, edit] : edits) {
            SCOPED_TRACE(what);
            const auto start = steady_clock::now();
            EXPECT_FALSE(edit());
            EXPECT_LT(steady_clock::now() - start, kLongestEdit);
            EXPECT_TRUE(_project->WasFileInUse());
            EXPECT_EQ(InMemory(), before);
        }
    }
    EXPECT_EQ(InFile(), before);
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(edit());
        EXPECT_FALSE(_project->WasFileInUse());
    }
}

TEST_F(DurabilityTest, ARenderThatCannotBeStoredLeavesTheMediaWithItsOldMovie)
{
    const Clip photo = Append(_project, AddPhoto("photo.jpg"));
    const std::string old = Render(_project, photo);
    const std::string before = InMemory();
    const std::string movie = Support::MakeMovie(Files().Path("new.mov"), {.seconds = 0.5});

    bool stored = true;
    {
        const DiskLimit limit(0);
        stored = photo->GetMediaAt(0)->SetRenderedURL(movie, true);
    }
    EXPECT_FALSE(stored);
    EXPECT_EQ(InMemory(), before);
    EXPECT_EQ(InFile(), before);
    EXPECT_TRUE(PI_Paths_FileExists(old));

    EXPECT_TRUE(photo->GetMediaAt(0)->SetRenderedURL(movie, true));
    EXPECT_EQ(InFile(), InMemory());
    EXPECT_FALSE(PI_Paths_FileExists(old));
}

TEST_F(DurabilityTest, AReadOnlyProjectOpensAndTakesNoStep)
{
    Step([&] { Append(_project, _video); });
    const std::string before = InMemory();
    chmod(_project->GetPath().c_str(), 0444);
    chmod(Base::Container::Root().c_str(), 0755);
    chmod(Files().Path().c_str(), 0755);

    const pid_t child = fork();
    if (child == 0) {
        // Root may write any file.
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && setuid(kNobody) != 0)
            _exit(EXIT_SUCCESS);
        _project = Reopen(_project);
        EXPECT_FALSE(Step([&] { _project->GetTrack(0)->SplitClip(Ticks(600)); }));
        EXPECT_THAT(_project->GetStorageError(), testing::HasSubstr("readonly"));
        EXPECT_EQ(InMemory(), before);
        _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(InFile(), before);
}

} // namespace
} // namespace TimelineModel
