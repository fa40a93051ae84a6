#include "base/Paths.h"
#include "support/TemporaryFolder.h"
#include "support/app/VirtualScreen.h"

#include <QDir>
#include <gmock/gmock.h>

namespace {

TEST(InstallationTest, TheInstalledProgramOpensItsWindowAndEndsCleanly)
{
    const Support::TemporaryFolder folder;
    const QDir root(QString::fromStdString(folder.Path()));
    const QString prefix = root.filePath("any prefix");
    ASSERT_EQ(QProcess::execute(KIV_CMAKE, {"--install", KIV_BUILD_FOLDER, "--prefix", prefix}), EXIT_SUCCESS);

    const Support::VirtualScreen screen;
    QProcess kiv;
    screen.start(kiv, prefix + "/bin/kiv", {"--home", root.filePath("home")});
    ASSERT_TRUE(screen.waitForWindow(kiv, "Kiv")) << kiv.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(root.filePath("home/Bundle")).canonicalPath(), QDir(prefix + "/share/kiv").canonicalPath());
    EXPECT_TRUE(PI_Paths_FileExists(folder.Path("home/Bundle/BlankVideo.mov")));

    kiv.terminate();
    ASSERT_TRUE(kiv.waitForFinished(240'000));
    EXPECT_EQ(kiv.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kiv.exitCode(), EXIT_SUCCESS) << kiv.readAllStandardError().toStdString();
}

} // namespace
