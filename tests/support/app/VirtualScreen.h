#pragma once

#include <QProcess>

namespace Support {

/// An X server without a monitor, for programs that run as processes of their own.
class VirtualScreen {
public:
    VirtualScreen();
    ~VirtualScreen();

    void start(QProcess& process, const QString& program, const QStringList& arguments) const;

    /// Waits until a window of this title shows. False when the process ends first.
    [[nodiscard]] bool waitForWindow(QProcess& process, const QString& title) const;

    /// Runs a program of the display, such as `xdotool` or `wmctrl`, to its end, and tells whether it succeeded.
    bool run(const QString& program, const QStringList& arguments) const;
    bool xdotool(const QStringList& arguments) const { return run("xdotool", arguments); }

private:
    QProcess _server;
    QString _display;
};

} // namespace Support
