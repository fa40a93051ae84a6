#include "model/library/AssetAccess.h"
#include "LibraryFixture.h"
#include "MediaFiles.h"
#include "base/Paths.h"
#include "platform/media/MediaInfo.h"

#include <sys/time.h>

namespace LibraryModel {
namespace {

class AssetAccess : public LibraryFixture {
protected:
    static void OffMainThread(const std::function<void()>& work) { Base::SerialQueue("test").Sync(work); }

    ProgressCallback Record(ProgressResponse answer)
    {
        return [this, answer](ProgressStatus status, const std::string&, float fraction) {
            _statuses.push_back(status);
            _lastFraction = fraction;
            return answer;
        };
    }

    std::vector<int> _statuses;
    float _lastFraction = 0;
};

TEST_F(AssetAccess, CopiesAnItemOrSaysThatItDidNot)
{
    std::string bytes;
    while (bytes.size() < 12000)
        bytes += static_cast<char>(bytes.size() % 251);
    _media.Write("a.jpg", bytes);
    FileHandle file = PI_File_Create(_container.Path("copy"));
    EXPECT_FALSE(PI_WriteAssetFromURLToFile(file, URL("a.jpg"), {}));

    OffMainThread([&] {
        EXPECT_TRUE(PI_WriteAssetFromURLToFile(file, URL("a.jpg"), Record(prContinue)));
        EXPECT_EQ(_statuses, (std::vector{4, 4, 4}));
        EXPECT_EQ(_lastFraction, 1);
        EXPECT_EQ(Base::ReadFile(_container.Path("copy")), bytes);

        _statuses.clear();
        EXPECT_FALSE(PI_WriteAssetFromURLToFile(file, URL("a.jpg"), Record(prStop)));
        EXPECT_EQ(_statuses, (std::vector{4, 8}));

        for (const std::string& url : {URL("gone.jpg"), URL("gone.mp3"), std::string("no URL"), std::string()})
            EXPECT_FALSE(PI_WriteAssetFromURLToFile(file, url, {})) << url;
        _media.Write("small.jpg", "fits the stream's buffer");
        for (const char* name : {"a.jpg", "small.jpg"})
            EXPECT_FALSE(PI_WriteAssetFromURLToFile(PI_File_Create("/dev/full"), URL(name), {}));
    });
}

TEST_F(AssetAccess, TellsTheFactsOfItemsAndFiles)
{
    const std::string movie = _media.Write("a.MOV", "12345");
    const timeval times[] = {{1000, 0}, {1000, 0}};
    utimes(movie.c_str(), times);
    WriteSong(_media.Path("song.wav"));

    EXPECT_TRUE(PI_Media_CanAccessRawDataForAssetURL(URL("gone.jpg")));
    EXPECT_EQ(std::tuple(PI_GetAssetSize(movie), PI_GetAssetCreated(URL("a.MOV")), PI_GetAssetUTI(movie)),
              std::tuple(-1, -1, ""));

    OffMainThread([&] {
        for (const std::string& name : {movie, Base::PathToFileURL(movie), URL("a.MOV")}) {
            EXPECT_EQ(PI_GetAssetSize(name), 5) << name;
            EXPECT_EQ(PI_GetAssetUTI(name), "com.apple.quicktime-movie") << name;
        }
        EXPECT_EQ(PI_Media_GetExtensionForAssetURL(movie), "MOV");
        EXPECT_EQ(PI_Media_GetExtensionForAssetURL(URL("a.MOV")), "mov");
        EXPECT_EQ(PI_GetAssetCreated(URL("a.MOV")), 100'000'000);
        EXPECT_EQ(PI_GetAssetCreated(URL("gone.jpg")), 0);
        EXPECT_TRUE(PI_Media_CanAccessRawDataForAssetURL(URL("a.MOV")));
        EXPECT_EQ(PI_Media_GetExportFormatAndExtension(URL("a.MOV")).extension, "");

        EXPECT_FALSE(PI_Media_CanAccessRawDataForAssetURL(URL("song.wav")));
        EXPECT_TRUE(PI_Media_CanAccessRawDataForAssetURL("")) << "no address is not refused";
        EXPECT_EQ(PI_GetAssetSize(URL("song.wav")), -1);
        EXPECT_EQ(PI_GetAssetUTI(URL("song.wav")), "com.apple.m4a-audio");
        EXPECT_EQ(PI_Media_GetExportFormatAndExtension(URL("song.wav")).extension, ".m4a");
    });
}

TEST_F(AssetAccess, ExportsAPlayableFileOrNone)
{
    WriteSong(_media.Path("song.wav"));
    WriteMovie(_media.Path("clip.mov"));
    const auto plays = [&](const char* name) {
        return AV::Probe(Base::PathToFileURL(_container.Path(name)))->readable;
    };

    OffMainThread([&] {
        EXPECT_TRUE(PI_ExportAssetFromURL(URL("clip.mov"), _container.Path("out.mp4"), "PUBLIC.MPEG-4", {}));
        EXPECT_TRUE(plays("out.mp4"));
        EXPECT_TRUE(PI_ExportAssetFromURL(URL("song.wav"), _container.Path("out.m4a"), "other", Record(prContinue)));
        EXPECT_TRUE(plays("out.m4a"));
        EXPECT_EQ(_statuses.back(), psExportingAsset);

        EXPECT_TRUE(PI_WriteAssetFromURLToFile(PI_File_Create(_container.Path("appended.m4a")), URL("song.wav"), {}));
        EXPECT_TRUE(plays("appended.m4a"));

        EXPECT_FALSE(PI_ExportAssetFromURL(URL("clip.mov"), PI_Paths_BuildDocPath("out.mov"), "", Record(prStop)));
        EXPECT_EQ(Base::ListFolder(PI_Paths_GetDocumentsPath()), Texts{});
    });
}

} // namespace
} // namespace LibraryModel
