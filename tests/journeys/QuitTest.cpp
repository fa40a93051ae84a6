#include "app/globals/Texts.h"
#include "model/library/IAssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "platform/media/stills/DecodingBudget.h"
#include "support/OpenFiles.h"
#include "support/Waiting.h"
#include "support/app/Application.h"
#include "support/app/VirtualScreen.h"
#include "support/media/TestMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

#include <csignal>

using namespace LibraryModel;
using Support::Studio;

namespace {

constexpr int kPatienceMilliseconds = 60'000;

/// The program, as a logout or shutdown asks it to quit while its background work is busy.
class QuitTest : public testing::Test {
protected:
    void start()
    {
        _screen.start(_kiv, QCoreApplication::applicationDirPath() + "/kiv",
                      {"--home", _home.c_str(), "--media", _media.c_str()});
    }

    /// Whether the program has a file of this name open.
    bool isReading(const QString& fileName) const
    {
        const QFileInfoList files = QDir(QString("/proc/%1/fd").arg(_kiv.processId())).entryInfoList(QDir::Files);
        return std::ranges::any_of(files,
                                   [&](const QFileInfo& file) { return file.symLinkTarget().endsWith(fileName); });
    }

    /// Asks it to quit, and checks how it ended: by itself, with success, and not by a crash.
    void expectCleanEnd(int signal)
    {
        ASSERT_EQ(_kiv.state(), QProcess::Running) << _kiv.readAllStandardError().toStdString();
        kill(pid_t(_kiv.processId()), signal);
        ASSERT_TRUE(_kiv.waitForFinished(kPatienceMilliseconds)) << "still running";
        EXPECT_EQ(_kiv.exitStatus(), QProcess::NormalExit) << _kiv.readAllStandardError().toStdString();
        EXPECT_EQ(_kiv.exitCode(), EXIT_SUCCESS) << _kiv.readAllStandardError().toStdString();
    }

    const Support::TemporaryFolder _folder;
    const std::string _home = _folder.Path("home");
    const std::string _media = _folder.Path("media");
    const Support::VirtualScreen _screen;
    QProcess _kiv;
};

TEST_F(QuitTest, RightAfterTheWindowShowsAProjectWhoseIconIsStillToBeMade)
{
    // The project page has the icon made on the media queue, from a frame of a large movie.
    const std::string movie = _media + "/beach.mp4";
    Support::MakeMovie(movie, {.width = 3840, .height = 2160});
    {
        Support::Application app(Support::LaunchOn(_home, _media));
        Studio::Append(app.studio().NewProject(),
                       GetAssetLibrary()->GetAssetForURL(Platform::LibraryURLForPath(movie)));
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        start();
        ASSERT_TRUE(_screen.waitForWindow(_kiv, "Kiv"));
        expectCleanEnd(signal);
    }
}

TEST_F(QuitTest, WhileTheLibraryReadsPhotosThatAreSlowToRead)
{
    // Many pixels in few bytes: each takes seconds to read, on a lane of their own.
    const std::string photo = _media + "/0.png";
    Support::MakePhoto(photo, {.width = 12000, .height = 12000});
    for (const char* copy : {"/1.png", "/2.png"})
        ASSERT_TRUE(QFile::copy(photo.c_str(), (_media + copy).c_str()));

    start();
    ASSERT_TRUE(Support::WaitUntil([&] { return isReading(".png") || _kiv.state() == QProcess::NotRunning; }));
    expectCleanEnd(SIGTERM);
}

TEST_F(QuitTest, DuringAnExportTheHalfMovieGoesWithTheWindow)
{
    const std::string movie = _media + "/beach.mp4";
    Support::MakeMovie(movie, {.seconds = 10});
    std::optional<Support::Application> app(Support::LaunchOn(_home, _media));
    const Studio::Project project = app->studio().NewProject();
    for (int count = 0; count < 30; ++count)
        Studio::Append(project, GetAssetLibrary()->GetAssetForURL(Platform::LibraryURLForPath(movie)));
    app->openEditor(project);
    for (const QString& control : QStringList{"exportButton", localized("CAMERAROLL"), localized("MEDIUM")}) {
        app->driver().tap(control);
        app->driver().settle();
    }
    const QDir documents(QString::fromStdString(_home + "/Documents"));
    const auto unfinished = [&] { return documents.entryList({".unfinished-*"}, QDir::Files | QDir::Hidden); };
    ASSERT_TRUE(Support::WaitUntil([&] { return !unfinished().isEmpty(); }));

    testing::internal::CaptureStderr();
    app.reset();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Quit before the end of the export of Trip.mov, which is dropped unfinished\n"));
    EXPECT_THAT(unfinished(), testing::IsEmpty());
}

TEST_F(QuitTest, WhileAPhotoIsReadForItsMovieAndThumbnailTheReadersGiveUp)
{
    const std::string photo = _media + "/photo.png";
    Support::MakePhoto(photo);
    std::optional<Support::Application> app(Support::LaunchOn(_home, _media));
    const Studio::Project project = app->studio().NewProject();
    Studio::Append(project, GetAssetLibrary()->GetAssetForURL(Platform::LibraryURLForPath(photo)));
    // The memory that photos may take is held, as by a large one elsewhere, so that the readers of the editor wait
    // for their share, which they would never get before the end.
    std::optional held = AV::DecodingBudget::ForPhotos().Reserve(AV::DecodingBudget::ForPhotos().Total());
    app->openEditor(project);
    ASSERT_TRUE(Support::WaitUntil([&] { return Support::IsOpenHere(photo); }));

    app.reset();
    EXPECT_FALSE(project->GetTrack(0)->GetClip(0)->GetMedia(0)->IsRendered());
}

} // namespace
