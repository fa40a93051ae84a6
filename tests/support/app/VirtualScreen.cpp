#include "support/app/VirtualScreen.h"

#include <QDeadlineTimer>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace Support {

namespace {

constexpr int kPatienceMilliseconds = 240'000;

void endWithThisProcess(QProcess& child)
{
    child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

} // namespace

VirtualScreen::VirtualScreen()
{
    // The server picks a free display and prints its number when ready. Left to itself it would also start over
    // whenever its last client leaves, and turn away one that arrives just then.
    endWithThisProcess(_server);
    _server.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    while (!_server.canReadLine()) {
        if (!_server.waitForReadyRead(kPatienceMilliseconds))
            throw std::runtime_error("Xvfb did not start: " + _server.readAllStandardError().toStdString());
    }
    _display = ":" + _server.readLine().trimmed();
}

VirtualScreen::~VirtualScreen()
{
    _server.terminate();
    _server.waitForFinished();
}

void VirtualScreen::start(QProcess& process, const QString& program, const QStringList& arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", _display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(environment);
    endWithThisProcess(process);
    process.start(program, arguments);
}

bool VirtualScreen::waitForWindow(QProcess& process, const QString& title) const
{
    const QDeadlineTimer deadline(kPatienceMilliseconds);
    while (!xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"})) {
        if (process.waitForFinished(2) || process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
    }
    return true;
}

bool VirtualScreen::run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    start(tool, program, arguments);
    return tool.waitForFinished(kPatienceMilliseconds) && tool.exitCode() == EXIT_SUCCESS;
}

} // namespace Support
