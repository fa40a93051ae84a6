// The program's window beside another one, telling on its output, a line each, what happens to it:
//   window Kiv|Other ID    once each, at the start: the X window of each
//   active | resigned      the program's window becomes active or resigns
//   focus Kiv|Other|none   the focus moves
// It closes its window on SIGTERM or SIGINT, and ends once the window has closed.

#include "platform/desktop/TerminationSignals.h"
#include "platform/ui/MainLoop.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QWindow>

#include <csignal>
#include <iostream>
#include <sys/prctl.h>

namespace {

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const UI::MainLoop mainLoop;
    UI::Window window;
    window.setWindowTitle("Kiv");
    QWidget other;
    other.setWindowTitle("Other");
    other.resize(320, 240);
    const Platform::TerminationSignals termination([&] { window.close(); });

    QObject::connect(&window, &UI::Window::becameActive, [] { say("active"); });
    QObject::connect(&window, &UI::Window::resignedActive, [&] {
        say("resigned");
        if (!window.isVisible())
            QApplication::quit();
    });
    QObject::connect(&application, &QGuiApplication::focusWindowChanged,
                     [](const QWindow* focus) { say("focus " + (focus ? focus->title() : "none")); });

    // Asking for the X window makes it.
    for (const QWidget* shown : {static_cast<QWidget*>(&window), &other})
        say(QString("window %1 %2").arg(shown->windowTitle()).arg(shown->winId()));
    other.show();
    window.show();
    return QApplication::exec();
}
