#include "base/File.h"
#include "base/Paths.h"
#include "model/library/IAssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "platform/ui/Alert.h"
#include "support/Waiting.h"
#include "support/app/Application.h"
#include "support/media/TestMedia.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <gmock/gmock.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <sys/wait.h>

using namespace LibraryModel;
using Support::Application;
using Support::Studio;
using testing::IsEmpty;
using TimelineModel::kTicksPerSecond;

namespace {

constexpr double kPatienceSeconds = 300;

/// Another process works in the container and gets SIGKILL; then the application starts there again.
class KillTest : public testing::Test {
protected:
    KillTest() { Support::MakeMovie(_media + "/beach.mp4", {.seconds = 10}); }

    /// Stores a project of one video, and whatever `extend` adds.
    std::string prepareProject(const std::function<void(const Studio&, const Studio::Project&)>& extend = {})
    {
        Application app(Support::LaunchOn(_home, _media));
        const Studio::Project project = app.studio().NewProject();
        Studio::Append(project, video());
        if (extend)
            extend(app.studio(), project);
        return Support::Describe(project);
    }

    AssetHandle video() const
    {
        return GetAssetLibrary()->GetAssetForURL(Platform::LibraryURLForPath(_media + "/beach.mp4"));
    }

    void start(const QString& program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", QString::fromStdString(_folder.Path()));
        _process.setProcessEnvironment(environment);
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(QCoreApplication::applicationDirPath() + "/" + program, arguments);
    }

    void startJob(const QString& job) { start("victim", {_home.c_str(), _media.c_str(), job}); }

    void killWhen(const std::function<bool()>& condition) { endWhen(condition, SIGKILL); }

    /// A quit, as a logout asks for one, by SIGTERM, must end with success.
    void endWhen(const std::function<bool()>& condition, int signal)
    {
        const auto hasEnded = [&] { return _process.state() == QProcess::NotRunning; };
        EXPECT_TRUE(Support::WaitUntil([&] { return hasEnded() || condition(); }, kPatienceSeconds));
        EXPECT_FALSE(hasEnded());
        ::kill(pid_t(_process.processId()), signal);
        _process.waitForFinished(-1);
        if (signal != SIGKILL) {
            EXPECT_EQ(std::pair(_process.exitStatus(), _process.exitCode()), std::pair(QProcess::NormalExit, 0));
        }
    }

    /// Many photos, and a way to tell when one of the last is read.
    void makePhotos()
    {
        Support::MakePhoto(photo(0));
        for (int number = 1; number < kPhotos; ++number)
            ASSERT_TRUE(QFile::copy(photo(0).c_str(), photo(number).c_str()));
    }
    std::string photo(int number) const { return _media + "/" + std::to_string(number) + ".jpg"; }
    /// Watches for the next time that a photo near the end is opened.
    std::function<bool()> watchForLatePhoto()
    {
        _openings.close();
        EXPECT_TRUE(_openings.open(inotify_init1(IN_NONBLOCK | IN_CLOEXEC), QFile::ReadOnly, QFile::AutoCloseHandle));
        EXPECT_GE(inotify_add_watch(_openings.handle(), photo(kPhotos * 3 / 4).c_str(), IN_OPEN), 0);
        return [this] {
            inotify_event event;
            return read(_openings.handle(), &event, sizeof event) > 0;
        };
    }
    static constexpr int kPhotos = 200;

    QStringList files(const QString& pattern) const
    {
        QStringList paths;
        QDirIterator entries(_folder.Path().c_str(), {pattern}, QDir::Files | QDir::Hidden,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            paths << entries.next();
        return paths;
    }

    bool isWritingAMovie() const { return !files(".unfinished-*").isEmpty(); }

    /// Checks that nothing half-written is left anywhere, in the container or in the media folders.
    Studio::Project startAgain()
    {
        _app.emplace(Support::LaunchOn(_home, _media));
        EXPECT_THAT(_app->driver().all<UI::Alert>(), IsEmpty());
        EXPECT_THAT(files(".unfinished-*") + files(".kiv-*"), IsEmpty());
        return std::static_pointer_cast<TimelineModel::Timeline>(_app->studio().Registry().GetTimeline(0, false));
    }

    const Support::TemporaryFolder _folder;
    const std::string _home = _folder.Path("home");
    const std::string _media = _folder.Path("media");
    QProcess _process;
    std::optional<Application> _app;
    QFile _openings;
};

TEST_F(KillTest, DuringAnEditEveryCommittedStepStaysAndNoHalfOne)
{
    prepareProject();
    startJob("edit");
    long committed = 0;
    const auto readCommits = [&] {
        while (_process.canReadLine())
            committed = _process.readLine().trimmed().toLong();
    };
    killWhen([&] {
        readCommits();
        return committed > 6;
    });
    readCommits();

    const Studio::Project project = startAgain();
    ASSERT_TRUE(project);
    EXPECT_THAT(project->GetTrack(0)->GetClipCount(), testing::AnyOf(committed, committed + 2));
}

TEST_F(KillTest, DuringARenderTheClipIsStillToBeRendered)
{
    const std::string before = prepareProject([&](const Studio&, const Studio::Project& project) {
        Studio::Append(project, GetAssetLibrary()->GetAsset(atTitle, 0), 600 * kTicksPerSecond);
    });
    startJob("render");
    killWhen([&] { return isWritingAMovie(); });

    const Studio::Project project = startAgain();
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->NeedRender());
    EXPECT_EQ(Support::Describe(project), before);
}

TEST_F(KillTest, DuringAnExportNoHalfMovieIsLeftAndTheOlderOneStays)
{
    const std::string before = prepareProject([&](const Studio&, const Studio::Project& project) {
        for (int count = 0; count < 60; ++count)
            Studio::Append(project, video());
    });
    const std::string movie = _home + "/Documents/Trip.mov";
    Support::MakeMovie(movie, {.seconds = 1});
    const std::optional<std::string> older = Base::ReadFile(movie);
    startJob("export");
    killWhen([&] { return isWritingAMovie(); });

    const Studio::Project project = startAgain();
    ASSERT_TRUE(project);
    EXPECT_EQ(Support::Describe(project), before);
    EXPECT_TRUE(older && Base::ReadFile(movie) == older) << "the movie of the last export that finished";
    EXPECT_THAT(Base::ListFolder(_media), testing::ElementsAre("beach.mp4"));
}

TEST_F(KillTest, DuringAnArchiveNoPartOfItIsLeft)
{
    // A video of a file of the user's, which the archive copies to its end, whatever its size said.
    const std::string held = _folder.Path("held.mp4");
    Support::MakeMovie(held, {.seconds = 1});
    const std::string movie = Base::ReadFile(held).value();
    const std::string before = prepareProject([&](const Studio& studio, const Studio::Project& project) {
        Studio::Append(project, studio.AddAsset(atVideo, held, 1, "held"));
    });
    startJob("archive");
    killWhen([&] { return Base::ListFolder(_home + "/Documents").size() > 1; });
    unlink(held.c_str());
    Base::WriteFileAtomically(held, movie);

    const Studio::Project project = startAgain();
    ASSERT_TRUE(project);
    EXPECT_EQ(Support::Describe(project), before);
    EXPECT_THAT(Base::ListFolder(PI_Paths_GetDocumentsPath()), testing::ElementsAre("Projects"));
}

TEST_F(KillTest, DuringTheCameraRollCopyNothingIsLeftInPictures)
{
    prepareProject();
    // What an older version left there when it was killed.
    const std::string cameraRoll = _media + "/Camera Roll";
    Base::CreateFolder(cameraRoll);
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string leftover = cameraRoll + "/.kiv-" + std::to_string(ended) + ".part";
    Base::WriteFileAtomically(leftover, "half");

    startJob("export");
    killWhen([&] { return PI_Paths_FileExists(_home + "/Documents/Trip.mov"); });

    startAgain();
    for (const std::string& name : Base::ListFolder(cameraRoll))
        EXPECT_TRUE(name.ends_with(".mov") && !name.starts_with('.')) << name;
}

TEST_F(KillTest, DuringTheFirstCataloguingTheNextStartFinishesIt)
{
    makePhotos();
    for (const int signal : {SIGKILL, SIGTERM}) {
        std::filesystem::remove_all(_home);
        const auto isReadingLatePhoto = watchForLatePhoto();
        start("kiv", {"--home", _home.c_str(), "--media", _media.c_str()});
        endWhen(isReadingLatePhoto, signal);

        startAgain();
        EXPECT_EQ(GetAssetLibrary()->GetAssetCount(atPhoto), kPhotos) << strsignal(signal);
        EXPECT_TRUE(video());
        EXPECT_TRUE(GetAssetLibrary()->GetAsset(atTitle, 0));
        _app.reset();
    }
}

// The rebuild began by emptying the catalogue: the next start finds it as it was before.
TEST_F(KillTest, DuringARebuildTheCatalogueStaysAsItWas)
{
    makePhotos();
    prepareProject();
    for (const int signal : {SIGKILL, SIGTERM}) {
        const auto isReadingLatePhoto = watchForLatePhoto();
        startJob("rebuild");
        endWhen(isReadingLatePhoto, signal);

        startAgain();
        EXPECT_EQ(GetAssetLibrary()->GetAssetCount(atPhoto), kPhotos) << strsignal(signal);
        EXPECT_TRUE(video());
        EXPECT_FALSE(GetAssetLibrary()->IsUpdateNeeded()) << "nothing changed in the folders";
        _app.reset();
    }
}

} // namespace
