#include "archive/ArchiveCheck.h"
#include "archive/IEasyKivArchive.h"
#include "archive/fuzz/ArchiveFuzzer.h"
#include "base/File.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "platform/library/MediaFolders.h"
#include "support/FullDisk.h"
#include "support/model/Studio.h"

#include <future>
#include <gmock/gmock.h>

namespace ArchiveModel {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

struct Chunk {
    std::string id;
    std::string data;
};

/// Reads the container without the writer's own code.
std::vector<Chunk> ChunksOf(const std::string& archive)
{
    std::vector<Chunk> chunks;
    for (size_t offset = 8; offset < archive.size(); offset += 16 + chunks.back().data.size()) {
        size_t size = 0;
        for (size_t byte = 8; byte-- > 0;)
            size = size << 8 | static_cast<uint8_t>(archive.at(offset + 8 + byte));
        chunks.push_back({archive.substr(offset, 8), archive.substr(offset + 16, size)});
    }
    return chunks;
}

std::string Assemble(const std::vector<Chunk>& chunks)
{
    std::string archive = "VHCRAVIK";
    for (const auto& [id, data] : chunks) {
        archive += id;
        for (size_t byte = 0; byte < 8; ++byte)
            archive += static_cast<char>(data.size() >> 8 * byte);
        archive += data;
    }
    return archive;
}

/// Good enough for ASCII.
std::string FromUTF16(std::string document)
{
    EXPECT_TRUE(document.starts_with("\xFF\xFE"));
    std::erase(document, '\0');
    return Base::ReplaceAll(document.substr(2), " encoding=\"UTF-16\"", "");
}

class ArchiveTest : public testing::Test, protected Support::Studio {
protected:
    using Report = std::pair<ProgressStatus, std::string>;

    ~ArchiveTest() override { Platform::InstallMediaFolders({}); }

    void AddTwoCutsAndASong()
    {
        const Asset video = AddVideo("video.mov", 1);
        Append(_project, video, 300);
        Append(_project, video, 300, 300);
        Place(_project, AddSong("song.m4a", 1), 0);
    }

    /// Answers the writer's last report.
    Report Write(const ProgressCallback& observer = {})
    {
        const auto last = std::make_shared<std::promise<Report>>();
        CreateEasyKivArchive()->StartWritingTimeline(
            _project, "Tom & Jo.zprj", _path,
            [&, last](ProgressStatus status, const std::string& text, float fraction) {
                const bool aboutMedia = text.ends_with(".mov") || text.ends_with(".m4a");
                if ((status == psDone || status == psError || status == psStopped) && !aboutMedia) {
                    last->set_value({status, text});
                    return prContinue;
                }
                return observer ? observer(status, text, fraction) : prContinue;
            });
        return last->get_future().get();
    }

    std::string Written() const { return Base::ReadFile(_path).value(); }
    std::string Source(const char* name) const { return Base::ReadFile(Files().Path(name)).value(); }

    std::string FaultOf(const std::string& archive) const
    {
        std::string error;
        const bool passed = CheckArchive(Files().Write("damaged.zprj", archive), error);
        EXPECT_EQ(passed, error.empty());
        return error;
    }

    const Report kSuccess{psDone, ""};
    Project _project = NewProject();
    std::string _path = PI_Paths_BuildDocPath("Trip.zprj");
};

TEST_F(ArchiveTest, HoldsTheManifestTheProjectAndEachSourceOnce)
{
    AddTwoCutsAndASong();
    ASSERT_EQ(Write(), kSuccess);

    EXPECT_TRUE(Written().starts_with("VHCRAVIKTSEFINAM"));
    const std::vector<Chunk> chunks = ChunksOf(Written());
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[1].id, "\0\0\0\0ELIF"s);
    EXPECT_THAT(FromUTF16(chunks[1].data), HasSubstr("<KivProject version=\"0.1\">"));
    EXPECT_EQ(chunks[2].id, "\1\0\0\0ELIF"s);
    EXPECT_TRUE(chunks[2].data == Source("video.mov"));
    EXPECT_TRUE(chunks[3].data == Source("song.m4a"));

    EXPECT_EQ(FromUTF16(chunks[0].data),
              Base::Format(R"(<?xml version="1.0"?>
<Manifest version="1.0">
  <File fileid="0" filesize="%zu">Tom &amp; Jo.zprj</File>
  <File fileid="1" mediaid="1" filesize="%zu" created="0">Video1.mov</File>
  <File fileid="1" mediaid="2" filesize="%zu" created="0">Video1.mov</File>
  <File fileid="2" mediaid="3" filesize="%zu" created="0">Audio3.m4a</File>
</Manifest>
)",
                           chunks[1].data.size(), chunks[2].data.size(), chunks[2].data.size(), chunks[3].data.size()));
}

TEST_F(ArchiveTest, CopiesLibraryVideosAndExportsLibrarySongs)
{
    AddVideo("video.mov", 1);
    AddSong("song.m4a", 1);
    Platform::InstallMediaFolders(Platform::MediaFolders({Files().Path()}));
    Append(_project, AddAsset(LibraryModel::atVideo, Platform::LibraryURLForPath(Files().Path("video.mov")), 1));
    Place(_project, AddAsset(LibraryModel::atAudio, Platform::LibraryURLForPath(Files().Path("song.m4a")), 1), 0);
    ASSERT_EQ(Write(), kSuccess);

    const std::vector<Chunk> chunks = ChunksOf(Written());
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_TRUE(chunks[2].data == Source("video.mov"));
    EXPECT_EQ(chunks[3].data.substr(4, 4), "ftyp");
    EXPECT_THAT(Base::ListFolder(PI_Paths_GetDocumentsPath()), testing::ElementsAre("Projects", "Trip.zprj"));
}

TEST_F(ArchiveTest, TheCheckNamesTheDamage)
{
    AddTwoCutsAndASong();
    ASSERT_EQ(Write(), kSuccess);
    const std::string sound = Written();
    const std::vector<Chunk> chunks = ChunksOf(sound);
    const auto with = [&](size_t index, Chunk chunk) {
        std::vector<Chunk> changed = chunks;
        changed[index] = std::move(chunk);
        return Assemble(changed);
    };
    const auto withManifest = [&](const char* from, const char* to) {
        return with(0, {chunks[0].id, Base::ReplaceAll(FromUTF16(chunks[0].data), from, to)});
    };

    const std::pair<std::string, const char*> cases[] = {
        {sound, ""},
        {"", "Incorrect amount of bytes read"},
        {"X" + sound.substr(1), "Archive ID"},
        {with(0, chunks[1]), "Manifest ID"},
        {with(1, chunks[2]), "File ID (0000)"},
        {with(3, chunks[0]), "File Chunk signature wrong"},
        {with(3, chunks[2]), "File Chunk ID not unique"},
        {sound + "\3\0\0\0ELIF\1"s, "Missing chunksize"},
        {sound.substr(0, sound.size() - 1), "Chunk does not end within the file"},
        {sound + "\3\0\0\0ELIF"s + std::string(8, '\xFF'), "Chunk does not end within the file"},
        {with(3, {chunks[3].id, "short"}), "File size in Manifest does not equal chunk size"},
        {Assemble({chunks[0], chunks[1], chunks[2]}), "Chunk Count and Manifest Count do not match"},
        {withManifest("</Manifest>", ""), "Could not load Manifest XML"},
        {withManifest("mediaid=\"2\"", "mediaid=\"1\""), "mediaid not unique"},
        {withManifest("mediaid=\"2\"", "mediaid=\"two\""), "Error reading mediaid value"},
        {withManifest("fileid=\"2\"", "fileid=\"1\""), "same fileid points to two filenames"},
        {withManifest("fileid=\"2\"", "fileid=\"3\""), "fileid not found as chunk"},
        {withManifest("Audio3.m4a", ""), "Filename not found!"},
        {withManifest("created=\"0\"", "created=\"-1\""), "created date < 0"},
    };
    for (const auto& [archive, fault] : cases) {
        EXPECT_EQ(FaultOf(archive), fault);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(archive.data()), archive.size());
    }
}

TEST_F(ArchiveTest, TheCheckReachesBeyondFourGibibytes)
{
    const std::string manifest = R"(<Manifest><File fileid="1" mediaid="1" filesize="4294967296" created="0">a</File>
                                    <File fileid="2" mediaid="2" filesize="1" created="0">b</File></Manifest>)";
    const std::string head =
        Assemble({{"TSEFINAM", manifest}, {"\0\0\0\0ELIF"s, ""}}) + "\1\0\0\0ELIF\0\0\0\0\1\0\0\0"s;
    const std::string tail = Assemble({{"\2\0\0\0ELIF"s, "b"}}).substr(8);

    // The first media chunk is a hole, which takes no room on the disk.
    FileHandle file = PI_File_Create(_path);
    PI_File_WriteBinary(file, head.data(), std::ssize(head));
    fseeko(file.get(), int64_t{1} << 32, SEEK_CUR);
    PI_File_WriteBinary(file, tail.data(), std::ssize(tail));
    ASSERT_TRUE(PI_File_Close(file));

    std::string error;
    EXPECT_TRUE(CheckArchive(_path, error)) << error;
}

TEST_F(ArchiveTest, ACancelLeavesNoPartOfAnArchiveNorOfAnExport)
{
    AddTwoCutsAndASong();
    const auto stopAtSong = [](ProgressStatus, const std::string& text, float) {
        return text.ends_with("song.m4a") ? prStop : prContinue;
    };
    EXPECT_EQ(Write(stopAtSong), Report(psStopped, ""));
    EXPECT_THAT(Base::ListFolder(PI_Paths_GetDocumentsPath()), testing::ElementsAre("Projects"));

    // A song of the library is exported before the archive is begun, and a stop at the video comes before its copy.
    ASSERT_EQ(Write(), kSuccess);
    const std::string before = Written();
    _project = NewProject("Second");
    Platform::InstallMediaFolders(Platform::MediaFolders({Files().Path()}));
    Place(_project, AddAsset(LibraryModel::atAudio, Platform::LibraryURLForPath(Files().Path("song.m4a")), 1), 0);
    Append(_project, AddVideo("other.mov", 1));
    const auto stopAtVideo = [](ProgressStatus, const std::string& text, float) {
        return text.ends_with("other.mov") ? prStop : prContinue;
    };
    EXPECT_EQ(Write(stopAtVideo), Report(psStopped, ""));
    EXPECT_THAT(Base::ListFolder(PI_Paths_GetDocumentsPath()), testing::ElementsAre("Projects", "Trip.zprj"));
    EXPECT_TRUE(Written() == before) << "the writer replaces an archive only with a whole one";
}

TEST_F(ArchiveTest, NoFailureEndsInSuccessOrLeavesAFile)
{
    EXPECT_EQ(Write(), kSuccess);
    PI_Paths_RemoveFile(_path);

    AddTwoCutsAndASong();
    const auto shortenSongWhileCopying = [&, reports = 0](ProgressStatus, const std::string& text, float) mutable {
        if (text.ends_with("song.m4a") && ++reports == 2)
            PI_File_Create(text);
        return prContinue;
    };
    EXPECT_EQ(Write(shortenSongWhileCopying), Report(psError, "Error copying all Media"));
    {
        const Support::FullDisk full(16'384);
        EXPECT_EQ(Write(), Report(psError, "Error copying all Media"));
    }
    EXPECT_THAT(Base::ListFolder(PI_Paths_GetDocumentsPath()), testing::ElementsAre("Projects"));

    _path = PI_Paths_BuildDocPath("no folder/Trip.zprj");
    EXPECT_EQ(Write(), Report(psStopped, _path));

    PI_Paths_RemoveFile(Files().Path("video.mov"));
    EXPECT_EQ(Write().first, psError);
}

} // namespace
} // namespace ArchiveModel
