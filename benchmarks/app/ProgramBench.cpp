#include "base/Assert.h"
#include "base/Paths.h"
#include "benchmarks/support/Bench.h"
#include "benchmarks/support/media/ReferenceEdit.h"
#include "model/library/IAssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "support/Waiting.h"
#include "support/app/Application.h"
#include "support/app/VirtualScreen.h"

#include <QApplication>
#include <QDir>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

using namespace LibraryModel;
using Bench::ReferenceEdit;
using Support::Studio;
using TimelineModel::kTicksPerSecond;

namespace {

constexpr double kMemoryLimit = 250; ///< MiB.
constexpr int kSettlingSeconds = 20;
constexpr int kIdleSeconds = 60;
constexpr int kQuitPatience = 60'000; ///< Milliseconds.

/// Leaves a container that has been started once and holds the reference edit.
void StoreReferenceEdit(const std::string& home, const std::string& media)
{
    const ReferenceEdit& edit = ReferenceEdit::Get();
    const auto inMedia = [&](const std::filesystem::path& file) { return (media / file.filename()).string(); };
    const auto asset = [&](const std::string& file) {
        return GetAssetLibrary()->GetAssetForURL(Platform::LibraryURLForPath(inMedia(file)));
    };
    std::filesystem::create_directories(media);
    for (const std::string& file : edit.clips)
        std::filesystem::copy_file(file, inMedia(file));
    std::filesystem::copy_file(edit.song, inMedia(edit.song));

    Support::Application app(Support::LaunchOn(home, media));
    const auto project = app.studio().NewProject();
    const int64_t length = ReferenceEdit::kSeconds * kTicksPerSecond / std::ssize(edit.clips);
    for (const std::string& file : edit.clips) {
        const auto clip =
            Studio::Append(project, asset(file), length, ReferenceEdit::kDissolveSeconds * kTicksPerSecond);
        if (clip->Start() > 0)
            project->GetTrack(0)->InsertClip(Studio::MakeClip(project, GetAssetLibrary()->GetAsset(atVTransition, 0)),
                                             clip);
    }
    Studio::Place(project, GetAssetLibrary()->GetAssetForTitle(Base::FileStem(edit.song)), 0);
}

/// A program of the build folder, from the moment that its window shows.
class RunningProgram {
public:
    RunningProgram(const Support::VirtualScreen& screen, const QString& name, const QStringList& arguments)
        : _isKiv(name == "kiv")
    {
        screen.start(_process, QCoreApplication::applicationDirPath() + "/" + name, arguments);
        KIV_ASSERT(screen.waitForWindow(_process, "Kiv"));
    }

    /// Kiv quits on the signal, as at a logout, and has to end as well as it started: by itself and with success. The
    /// empty window merely dies of it.
    ~RunningProgram()
    {
        _process.terminate();
        KIV_ASSERT(_process.waitForFinished(kQuitPatience));
        const bool endedCleanly = _process.exitStatus() == QProcess::NormalExit && _process.exitCode() == EXIT_SUCCESS;
        if (_isKiv && !endedCleanly)
            std::fputs(_process.readAllStandardError().constData(), stderr);
        KIV_ASSERT(!_isKiv || endedCleanly);
    }

    double ResidentMiB() const
    {
        double size = 0, resident = 0;
        std::ifstream(QString("/proc/%1/statm").arg(_process.processId()).toStdString()) >> size >> resident;
        return resident * getpagesize() / (1 << 20);
    }

    double ProcessorMilliseconds() const
    {
        clockid_t clock;
        timespec time{};
        KIV_ASSERT(clock_getcpuclockid(_process.processId(), &clock) == 0 && clock_gettime(clock, &time) == 0);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    }

    bool HasOpen(const QString& fileName) const
    {
        const QFileInfoList files = QDir(QString("/proc/%1/fd").arg(_process.processId())).entryInfoList(QDir::Files);
        return std::ranges::any_of(files,
                                   [&](const QFileInfo& file) { return file.symLinkTarget().contains(fileName); });
    }

private:
    const bool _isKiv;
    QProcess _process;
};

double StartTime(const Support::VirtualScreen& screen, const QString& name, const QStringList& arguments)
{
    std::array<double, 7> times;
    for (double& time : times) {
        std::optional<RunningProgram> program;
        time = Bench::Milliseconds([&] { program.emplace(screen, name, arguments); });
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

void OpenFirstProject(const Support::VirtualScreen& screen)
{
    KIV_ASSERT(screen.xdotool(QString("search --onlyvisible --name ^Kiv$ windowsize 1024 748 sleep 2 "
                                      "mousemove --window %1 800 120 click --repeat 2 --delay 800 1")
                                  .split(' ')));
    QThread::sleep(kSettlingSeconds);
}

} // namespace

KIV_BENCHMARK(TheRunningProgram)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    Support::SetEventPump([] { QApplication::processEvents(); });

    const Support::TemporaryFolder folder;
    StoreReferenceEdit(folder.Path("home"), folder.Path("media"));
    const QStringList arguments{"--home", folder.Path("home").c_str(), "--media", folder.Path("media").c_str()};
    const Support::VirtualScreen screen;
    Bench::Report({"app: second start / empty window with the same libraries", StartTime(screen, "kiv", arguments),
                   StartTime(screen, "empty_window", {}), 2});

    const RunningProgram kiv(screen, "kiv", arguments);
    OpenFirstProject(screen);
    KIV_ASSERT(kiv.HasOpen("/Trip"));
    Bench::Report({"app: memory with the reference edit open and paused", kiv.ResidentMiB(), kMemoryLimit, 1, "MiB"});

    const double before = kiv.ProcessorMilliseconds();
    QThread::sleep(kIdleSeconds);
    Bench::Report({"app: processor time of an idle minute / one core", kiv.ProcessorMilliseconds() - before,
                   kIdleSeconds * 1000, 0.01});
}
