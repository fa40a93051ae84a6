// The whole application, busy with one job until it is killed or asked to quit.
// usage: victim HOME MEDIA edit|render|export|archive|rebuild    HOME holds one project, which begins with a video. For
// an archive, its second clip is a video held.mp4 beside MEDIA. A rebuild is the library's, as the settings start it.

#include "platform/desktop/TerminationSignals.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"
#include "support/app/Application.h"

#include <QApplication>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Each step adds two clips. Prints the number of clips after each commit.
[[noreturn]] void edit()
{
    const TrackHandle track = globals().getTimeline()->GetTrack(0);
    const AssetHandle video = track->GetClip(0)->GetMedia(0)->GetAsset();
    while (true) {
        globals().beginTransaction("Insert Clips");
        for (int count = 0; count < 2; ++count) {
            track->InsertClip(track->CreateClip(video), nullptr);
            globals().postUpdateTimeline(nullptr, tuFullRefresh);
            Support::RunMainQueue();
        }
        globals().commitTransaction();
        std::cout << track->GetClipCount() << std::endl;
    }
}

/// The project's video beside the media folder becomes a pipe that is held open and never written into, so that an
/// archive of the project waits, half-written, in the copy of it. The library has catalogued the video before.
void holdVideo(const std::string& media)
{
    const std::string video = media + "/../held.mp4";
    unlink(video.c_str());
    mkfifo(video.c_str(), 0600);
    std::ignore = open(video.c_str(), O_RDWR | O_CLOEXEC);
}

/// Exports a movie to the camera roll, or the project archive to Documents.
void share(Support::Driver& driver, std::string_view job)
{
    const QStringList controls = job == "export"
                                     ? QStringList{"exportButton", localized("CAMERAROLL"), localized("MEDIUM")}
                                     : QStringList{"exportButton", localized("ZENTAVO"), localized("OK")};
    for (const QString& control : controls) {
        driver.tap(control);
        driver.settle();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return EXIT_FAILURE;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const Support::Sandbox sandbox;
    const QApplication application(argc, argv);
    Support::SetEventPump([] { QApplication::processEvents(); });

    Support::Application app(Support::LaunchOn(argv[1], argv[2]));
    // A quit ends the application as the program's own does.
    bool isQuitting = false;
    const Platform::TerminationSignals termination([&] { isQuitting = true; });
    app.openEditor(app.studio().Registry().GetTimeline(0, false));
    const std::string_view job = argv[3];
    if (job == "edit")
        edit();
    else if (job == "render")
        app.editor().doRender();
    else if (job == "rebuild")
        globals().checkAndUpdateFromDevice(nullptr, true, true);
    else {
        if (job == "archive")
            holdVideo(argv[2]);
        share(app.driver(), job);
    }
    std::ignore = app.driver().waitUntil([&] { return isQuitting; }, 600);
}
