#include "app/shell/KivAppDelegate.h"
#include "app/shell/Options.h"
#include "app/shell/Wiring.h"
#include "base/Container.h"
#include "base/Heaps.h"
#include "base/Paths.h"
#include "base/StringTable.h"
#include "platform/desktop/Device.h"
#include "platform/desktop/FolderLock.h"
#include "platform/desktop/MemoryWatch.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/library/MediaFolders.h"
#include "platform/ui/MainLoop.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

int fail(const std::string& reason)
{
    std::fprintf(stderr, "kiv: %s\n", reason.c_str());
    return EXIT_FAILURE;
}

/// Without a display Qt writes a page of advice and aborts.
void exitWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg)
        std::_Exit(fail("cannot open a display; start Kiv from a graphical session"));
}

/// Started from the desktop's launcher, the program has no terminal to tell why it ends before its window: it says so
/// in a window of its own too. It needs nothing of the container, which is what may be missing.
int failInWindow(const std::string& reason)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromStdString(Base::Localized("KIV_CANNOT_START")), QMessageBox::Ok);
    box.setInformativeText(QString::fromStdString(reason));
    const Platform::TerminationSignals termination([&box] { box.reject(); });
    fail(reason);
    box.exec();
    return EXIT_FAILURE;
}

int run(const Options& options)
{
    QApplication::setWindowIcon(QIcon(QString::fromStdString(Base::Container::Bundle() + "/images/kiv.svg")));
    const Platform::TerminationSignals termination([] { QApplication::exit(EXIT_SUCCESS); });
    const UI::MainLoop mainLoop;
    UI::Window window(options.phone ? UI::Window::Device::Phone : UI::Window::Device::Tablet);
    window.setWindowTitle(QApplication::applicationName());

    KivAppDelegate delegate(window, wireApplication());
    const Platform::MemoryWatch memoryWatch([&] { delegate.applicationDidReceiveMemoryWarning(); });
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    Base::SetUpHeaps();
    std::string error;
    const auto options = Options::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return fail(error);
    if (options->help || options->version) {
        std::fputs(options->help ? Options::usage() : ("Kiv " + Platform::ApplicationVersion() + "\n").c_str(), stdout);
        return EXIT_SUCCESS;
    }

    int argumentCount = 1;
    qInstallMessageHandler(exitWithoutDisplay);
    const QApplication application(argumentCount, argv);
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("Kiv");
    QApplication::setDesktopFileName("kiv");

    // Opening the container already changes it, so the lock comes first.
    Base::CreateFolder(options->home);
    const Platform::FolderLock lock(options->home);
    if (lock.IsHeldByAnother())
        return failInWindow("Kiv is already running on " + options->home);
    if (!Base::Container::Open(options->home, Base::Container::InstalledBundle(), error))
        return failInWindow(error);

    using Platform::MediaFolders;
    Platform::InstallMediaFolders(options->media.empty() ? MediaFolders::OfUser() : MediaFolders(options->media));
    const int status = run(*options);

    // What writes the projects and the catalogue has ended with the window. A reader of the library may still be
    // decoding a large photo, which nothing can interrupt and which may take many seconds; a copy into Documents or the
    // user's folders may still be under way, under a name of its own that the next start takes away. So the process
    // ends here, rather than holding the quit for them or destroying under them the statics that they use.
    std::fflush(nullptr);
    std::quick_exit(status);
}
