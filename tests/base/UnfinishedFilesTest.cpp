#include "base/UnfinishedFiles.h"
#include "base/DraftFile.h"
#include "base/File.h"
#include "base/Paths.h"
#include "support/TemporaryContainer.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using Base::DraftFile;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

/// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(DraftFile, AWriterKilledHalfWayLeavesNothing)
{
    const Support::TemporaryFolder folder;
    EXPECT_EXIT(
        {
            DraftFile draft(folder.Path());
            const std::string half(1'000'000, 'x');
            PI_File_WriteBinary(draft.File(), half.data(), std::ssize(half));
            std::fflush(draft.File().get());
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_THAT(Base::ListFolder(folder.Path()), IsEmpty());
}

TEST(DraftFile, AppearsWholeUnderItsNameAndOnlyWhenPublished)
{
    const Support::TemporaryFolder folder;
    const auto publish = [&](const char* contents, const char* name, DraftFile::Existing existing) {
        DraftFile draft(folder.Path());
        EXPECT_TRUE(PI_File_WriteBinary(draft.File(), contents, std::strlen(contents)));
        EXPECT_THAT(Base::ListFolder(folder.Path()), testing::Not(testing::Contains(testing::StartsWith("."))));
        return draft.Publish(folder.Path(name), existing);
    };

    EXPECT_TRUE(publish("first", "a", DraftFile::Existing::Keep));
    EXPECT_FALSE(publish("second", "a", DraftFile::Existing::Keep));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(Base::ReadFile(folder.Path("a")), "first");
    EXPECT_TRUE(publish("third", "a", DraftFile::Existing::Replace));
    EXPECT_EQ(Base::ReadFile(folder.Path("a")), "third");
    {
        const DraftFile forgotten(folder.Path());
    }
    EXPECT_THAT(Base::ListFolder(folder.Path()), ElementsAre("a"));
    EXPECT_FALSE(DraftFile(folder.Path("missing")).File());
}

TEST(UnfinishedFiles, TheSweepOfASharedFolderSparesTheRunsStillWriting)
{
    const Support::TemporaryFolder folder;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(getpid());
    for (const std::string& name :
         std::vector<std::string>{".unfinished-" + ended + "-1", ".kiv-" + ended + ".part",
                                  ".unfinished-" + running + "-2", ".unfinished-3", "Kiv 2026.mov", ".kiv-x.part"})
        folder.Write(name, "x");
    folder.Write("album/.unfinished-" + ended + "-4", "x");

    Base::RemoveUnfinishedFilesOfEndedRuns(folder.Path());
    EXPECT_THAT(
        Base::ListFolder(folder.Path()),
        UnorderedElementsAre(".kiv-x.part", ".unfinished-3", ".unfinished-" + running + "-2", "Kiv 2026.mov", "album"));

    Base::RemoveUnfinishedFiles(folder.Path());
    EXPECT_THAT(Base::ListFolder(folder.Path()), ElementsAre("Kiv 2026.mov", "album"));
    EXPECT_THAT(Base::ListFolder(folder.Path("album")), IsEmpty());
    EXPECT_TRUE(Base::UnfinishedPathFor(folder.Path("Trip.mov")).starts_with(folder.Path(".unfinished-" + running)));
}

} // namespace
