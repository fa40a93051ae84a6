#include "base/Paths.h"
#include "support/TemporaryFolder.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QProcess>
#include <gmock/gmock.h>

using testing::MatchesRegex;

namespace {

/// The built program, run as a user runs it.
class ProgramTest : public testing::Test {
protected:
    void start(QProcess& process, const QStringList& arguments) const
    {
        process.start(QCoreApplication::applicationDirPath() + "/kiv", QStringList{"--home", _home} + arguments);
    }

    /// What a run that must fail has to say.
    std::string complaint(const QStringList& arguments, const QString& platform = "offscreen") const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", platform);
        QProcess process;
        process.setProcessEnvironment(environment);
        start(process, arguments);
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), EXIT_FAILURE);
        return process.readAllStandardError().toStdString();
    }

    /// What a run that cannot start says on the error stream, while a window of its own tells the same until it is
    /// closed: here by a termination signal.
    std::string complaintInWindow(const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(environment);
        start(process, arguments);
        std::string said;
        EXPECT_TRUE(Support::WaitUntil([&] {
            said += process.readAllStandardError().toStdString();
            return said.find('\n') != said.npos || process.state() == QProcess::NotRunning;
        }));
        EXPECT_EQ(process.state(), QProcess::Running) << "the window waits for the user";
        process.terminate();
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), EXIT_FAILURE);
        return said.substr(0, said.find('\n') + 1);
    }

    Support::TemporaryFolder _folder;
    QString _home = QString::fromStdString(_folder.Path("home"));
};

TEST_F(ProgramTest, SaysInOneLineWhyItCannotStart)
{
    const QString file = QString::fromStdString(_folder.Write("file", ""));
    for (const QStringList& arguments : {QStringList{"--frob"}, {"--media"}, {"--media", file}})
        EXPECT_THAT(complaint(arguments), MatchesRegex("kiv: [^\n]+\n"));
    EXPECT_THAT(complaintInWindow({"--home", file}), MatchesRegex("kiv: cannot write to [^\n]+: Not a directory\n"));
    EXPECT_THAT(complaint({}, "xcb"), MatchesRegex("kiv: cannot open a display[^\n]+\n"));
}

TEST_F(ProgramTest, RunsOnceOnAContainerAndEndsOnASignal)
{
    QProcess first;
    start(first, {});
    ASSERT_TRUE(
        Support::WaitUntil([&] { return PI_Paths_FileExists(_folder.Path("home/Library/asset_library9.db")); }));
    EXPECT_THAT(complaintInWindow({}), MatchesRegex("kiv: Kiv is already running[^\n]+\n"));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(120'000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), EXIT_SUCCESS) << first.readAllStandardError().toStdString();
}

} // namespace
