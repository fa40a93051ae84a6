// The program's window on an X server, under a window manager and under none: it becomes active each time it comes on
// the screen and resigns each time it leaves it, once, whatever the focus does meanwhile.

#include "support/Waiting.h"
#include "support/app/VirtualScreen.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gmock/gmock.h>

#include <csignal>
#include <tuple>

namespace {

/// Runs the window of `activity/`, with the window manager named by the parameter, or none.
class WindowManagerTest : public testing::TestWithParam<QString> {
protected:
    WindowManagerTest()
    {
        if (hasManager()) {
            // It names itself to other programs before it has finished starting, and a window mapped meanwhile may
            // never be managed nor shown; the command given to run once it has started says when it has.
            _screen.start(_manager, GetParam(), {"--startup", "echo started"});
            EXPECT_TRUE(Support::WaitUntil([&] {
                _manager.waitForReadyRead(10);
                while (_manager.canReadLine()) {
                    if (_manager.readLine().trimmed() == "started")
                        return true;
                }
                return false;
            }));
        }
        _screen.start(_window, QCoreApplication::applicationDirPath() + "/window_activity", {});
        EXPECT_TRUE(waitFor("window Other"));
        EXPECT_TRUE(waitFor("active"));
    }

    ~WindowManagerTest() override
    {
        _window.kill();
        _window.waitForFinished();
        _manager.terminate();
        _manager.waitForFinished();
    }

    bool hasManager() const { return !GetParam().isEmpty(); }

    /// Waits until the window says the line, or the line and more words, after what the last wait found.
    [[nodiscard]] bool waitFor(const QString& line)
    {
        const QRegularExpression saying(QRegularExpression::escape(line) + "( .*)?");
        qsizetype found = -1;
        std::ignore = Support::WaitUntil([&] {
            while (_window.canReadLine())
                _said << QString::fromUtf8(_window.readLine()).trimmed();
            found = _said.indexOf(saying, _heard);
            return found >= 0 || _window.state() == QProcess::NotRunning;
        });
        if (found < 0)
            return false;
        _heard = found + 1;
        return true;
    }

    /// The X window of "Kiv" or "Other".
    QString window(const QString& title) const
    {
        const QStringList line = _said.filter(QRegularExpression("^window " + title + " ")).value(0).split(' ');
        return line.value(2);
    }

    /// Runs xdotool or wmctrl on a window.
    void act(const QString& program, const QString& action, const QString& title)
    {
        ASSERT_TRUE(_screen.run(program, {action, window(title)})) << action.toStdString();
    }

    /// What the window said of its activity, in order, once it has closed.
    std::string activity()
    {
        EXPECT_TRUE(_window.waitForFinished(60'000));
        _said << QString::fromUtf8(_window.readAllStandardOutput()).split('\n');
        return _said.filter(QRegularExpression("^(active|resigned)$")).join(' ').toStdString();
    }

    const Support::VirtualScreen _screen;
    QProcess _manager;
    QProcess _window;
    QStringList _said;
    qsizetype _heard = 0;
};

TEST_P(WindowManagerTest, OnlyLeavingTheScreenResignsAndOnlyComingBackBecomesActive)
{
    const QString focus = hasManager() ? "windowactivate" : "windowfocus";
    act("xdotool", focus, "Other");
    ASSERT_TRUE(waitFor("focus Other"));
    act("xdotool", focus, "Kiv");
    ASSERT_TRUE(waitFor("focus Kiv"));
    if (!hasManager()) {
        ASSERT_EQ(kill(pid_t(_window.processId()), SIGTERM), 0);
        EXPECT_EQ(activity(), "active resigned");
        return;
    }

    act("xdotool", "windowminimize", "Kiv");
    ASSERT_TRUE(waitFor("resigned"));
    act("xdotool", "windowactivate", "Kiv");
    ASSERT_TRUE(waitFor("active"));

    // The window manager takes every window off the screen, and minimises none.
    ASSERT_TRUE(_screen.run("wmctrl", {"-k", "on"}));
    ASSERT_TRUE(waitFor("resigned"));
    ASSERT_TRUE(_screen.run("wmctrl", {"-k", "off"}));
    ASSERT_TRUE(waitFor("active"));

    act("wmctrl", "-ic", "Kiv");
    EXPECT_EQ(activity(), "active resigned active resigned active resigned");
}

INSTANTIATE_TEST_SUITE_P(, WindowManagerTest, testing::Values("", "openbox"), [](const auto& manager) {
    return manager.param.isEmpty() ? "None" : manager.param.toStdString();
});

} // namespace
