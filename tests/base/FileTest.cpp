#include "base/File.h"
#include "base/Paths.h"
#include "support/TemporaryContainer.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class FileCopy : public testing::Test {
protected:
    int64_t Copy(const std::string& source, size_t stopAtReport = 0)
    {
        FileHandle out = PI_File_Create(_folder.Path("out"));
        PI_File_WriteBinary(out, "head", 4);
        return PI_File_CopyBinary(source, out, [&](ProgressStatus status, const std::string&, float fraction) {
            _statuses.push_back(status);
            _lastFraction = fraction;
            return _statuses.size() == stopAtReport ? prStop : prContinue;
        });
    }

    Support::TemporaryFolder _folder;
    std::vector<int> _statuses;
    float _lastFraction = -1;
};

TEST_F(FileCopy, AppendsInPieces)
{
    std::string bytes(1'024'001, 0);
    std::ranges::generate(bytes, [i = 0]() mutable { return char(i++ % 251); });

    EXPECT_EQ(Copy(_folder.Write("in", bytes)), 1'024'001);
    EXPECT_THAT(_statuses, ElementsAre(3, 3, 3, 3, 5));
    EXPECT_TRUE(Base::ReadFile(_folder.Path("out")) == "head" + bytes);
}

TEST_F(FileCopy, StopsWhenAsked)
{
    EXPECT_EQ(Copy(_folder.Write("in", std::string(1'024'001, 'x')), 2), -1);
    EXPECT_THAT(_statuses, ElementsAre(3, 3, 8));
    EXPECT_EQ(PI_File_GetFileSize(_folder.Path("out")), 4 + 512'000);
}

TEST_F(FileCopy, MissingSourceFailsAndEmptySourceIsDone)
{
    EXPECT_EQ(Copy(_folder.Path("missing")), -1);
    EXPECT_EQ(Copy(_folder.Write("empty", "")), 0);
    EXPECT_THAT(_statuses, ElementsAre(7, 3, 5));
    EXPECT_EQ(_lastFraction, 1);
}

TEST(File, ReadsBeyondFourGiB)
{
    constexpr int64_t offset = (int64_t(1) << 32) + 7;
    const Support::TemporaryFolder folder;
    FileHandle file = PI_File_Create(folder.Path("sparse"));
    fseeko(file.get(), offset, SEEK_SET);
    ASSERT_TRUE(PI_File_WriteBinary(file, "far", 3) && PI_File_Close(file));

    char bytes[8] = {};
    int64_t read = 0;
    EXPECT_TRUE(PI_File_ReadBinary(PI_File_Open(folder.Path("sparse"), fomRead), offset, bytes, 7, read));
    EXPECT_EQ(std::string(bytes, read), "far");
}

TEST(File, CloseTellsOfAFullDisk)
{
    FileHandle file = PI_File_Create("/dev/full");
    EXPECT_TRUE(PI_File_WriteBinary(file, "x", 1));
    EXPECT_FALSE(PI_File_Close(file));
}

TEST(Paths, TokensSurviveMovingTheContainer)
{
    std::string storedPath, storedURL;
    {
        const Support::TemporaryContainer container;
        storedPath = PI_Paths_FullToToken(PI_Paths_BuildDocPath("a b"));
        storedURL = PI_Paths_FullToToken(Base::PathToFileURL(PI_Paths_GetContentPath() + "/a b"));
        EXPECT_EQ(storedPath, "?{app}/Documents/a b");
        EXPECT_EQ(storedURL, "file://?{app}/Bundle/Content/a%20b");
        for (const std::string& outside : {container.Path() + "2/x", "/mnt" + container.Path("x")})
            EXPECT_EQ(PI_Paths_FullToToken(outside), outside);
    }
    const Support::TemporaryContainer moved;
    EXPECT_EQ(PI_Paths_TokenToFull(storedPath), moved.Path("Documents/a b"));
    EXPECT_EQ(PI_Paths_TokenToFull(storedURL), Base::PathToFileURL(moved.Path("Bundle/Content/a b")));
    EXPECT_EQ(PI_Paths_TokenToFull("?{bundle}/x"), moved.Path("Bundle/x"));
}

TEST(Paths, FileURLs)
{
    const std::string path = "/a b/é?#%41'.mov";
    EXPECT_EQ(PI_Paths_FileURLToPath(Base::PathToFileURL(path)), path);
    EXPECT_EQ(PI_Paths_FileURLToPath("file://localhost/a%20b%"), "/a b%");
    for (const char* other : {"/plain", "http://host/a", "file://", "file://host/a", "file:///a%00b"})
        EXPECT_EQ(PI_Paths_FileURLToPath(other), std::nullopt) << other;
}

TEST(Paths, TextFilesAreReadInTheirOwnEncoding)
{
    const Support::TemporaryFolder folder;
    using namespace std::string_literals;
    for (const std::string& bytes : {"é"s, "\xEF\xBB\xBFé"s, "\xFF\xFE\xE9\0"s, "\xFE\xFF\0\xE9"s, "\xE9"s})
        EXPECT_EQ(PI_Paths_StringFromFileURL(Base::PathToFileURL(folder.Write("text", bytes))), "é");
}

TEST(Paths, MovingNeverOverwrites)
{
    const Support::TemporaryFolder folder;
    EXPECT_FALSE(PI_Paths_MoveFile(folder.Write("a", "1"), folder.Write("b", "2")));
    EXPECT_EQ(Base::ReadFile(folder.Path("b")), "2");
    EXPECT_TRUE(PI_Paths_MoveFile(folder.Path("a"), folder.Path("c")));
}

TEST(Paths, DeletingRenderFilesStaysInsideTheProjectsFolder)
{
    const Support::TemporaryContainer container;
    const std::string movie = container.Write("Library/RenderFiles/Trip/1.mov", "x");
    const std::string precious = container.Write("Documents/precious", "x");
    std::filesystem::create_directory_symlink(container.Path("Documents"), Base::ParentFolder(movie) + "/link");

    for (const char* name : {"", ".", "..", "../RenderFiles"}) {
        EXPECT_FALSE(PI_Paths_DeleteRenderFilesForProject(name)) << name;
        EXPECT_FALSE(PI_Paths_RenameRenderFilesForProject("Trip", name)) << name;
    }
    EXPECT_TRUE(PI_Paths_DeleteRenderFilesForProject("Never rendered"));
    EXPECT_TRUE(PI_Paths_FileExists(movie));

    EXPECT_TRUE(PI_Paths_RenameRenderFilesForProject("Trip", "Tour"));
    EXPECT_TRUE(PI_Paths_DeleteRenderFilesForProject("Tour"));
    EXPECT_THAT(Base::ListFolder(Base::RenderFilesFolder()), testing::IsEmpty());
    EXPECT_TRUE(PI_Paths_FileExists(precious));
}

} // namespace
