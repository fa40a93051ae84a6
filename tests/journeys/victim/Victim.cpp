// The whole application, busy with one job until it is killed.
// usage: victim HOME MEDIA edit|render|export    HOME holds one project, which begins with a video.

#include "support/Sandbox.h"
#include "support/Waiting.h"
#include "support/app/Application.h"

#include <QApplication>

#include <csignal>
#include <iostream>
#include <sys/prctl.h>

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

void share(Support::Driver& driver)
{
    for (const QString& control : {QString("exportButton"), localized("CAMERAROLL"), localized("MEDIUM")}) {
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
    app.openEditor(app.studio().Registry().GetTimeline(0, false));
    const std::string_view job = argv[3];
    if (job == "edit")
        edit();
    else if (job == "render")
        app.editor().doRender();
    else
        share(app.driver());
    std::ignore = app.driver().waitUntil([] { return false; }, 600);
}
