#include "base/File.h"
#include "base/Paths.h"
#include "platform/library/Exif.h"
#include "platform/library/FolderListing.h"
#include "platform/library/MediaFolders.h"
#include "support/TemporaryContainer.h"
#include "support/Waiting.h"

#include <sys/stat.h>

#include <filesystem>
#include <gmock/gmock.h>

namespace Platform {
namespace {

using namespace std::string_literals;
using Texts = std::vector<std::string>;

Texts Describe(const FolderListing& listing)
{
    Texts groups;
    for (const PhotoGroup& group : listing.groups) {
        groups.push_back(std::to_string(group.type) + ' ' + group.name + ':');
        for (const std::string& path : group.paths)
            groups.back() += ' ' + Base::FileName(path);
    }
    return groups;
}

TEST(Folders, EveryFileIsListedOnceUnderItsRealName)
{
    const Support::TemporaryFolder home;
    for (const char* name : {"P/b.jpg", "P/a.MOV", "P/notes.txt", "P/.hidden/x.jpg", "P/Trip/Day 1/c.png",
                             "P/Trip/s.mp3", "P/Camera Roll/d.jpg", "P/Trip/e.jpg", "V/Trip/f.mp4", "Elsewhere/g.jpg"})
        home.Write(name, "");
    for (const auto& [link, target] : {std::pair{"P/Trip/loop", ".."},
                                       {"P/A link", "Trip"},
                                       {"P/self.jpg", "self.jpg"},
                                       {"P/Drive", "../Elsewhere"}})
        std::filesystem::create_symlink(target, home.Path(link));
    mkfifo(home.Path("P/pipe.jpg").c_str(), 0600);

    const FolderListing listing = ListFolders(MediaFolders({home.Path("P/"), home.Path("V"), home.Path("Missing")}));
    EXPECT_EQ(Describe(listing), (Texts{"1 P: a.MOV b.jpg", "2 Drive: g.jpg", "2 Trip: e.jpg f.mp4",
                                        "2 Trip/Day 1: c.png", "16 Camera Roll: d.jpg"}));
    EXPECT_EQ(listing.musicItems, Texts{home.Path("P/Trip/s.mp3")});
    EXPECT_FALSE(listing.wasRefused);
}

TEST(Folders, AURLResolvesOnlyInsideThem)
{
    const MediaFolders folders({"/media/x/../photos"});
    const std::string path = "/media/photos/50% #1?\n\xff/é.jpg";
    EXPECT_EQ(folders.PathForURL(LibraryURLForPath(path)), path);
    for (const char* url :
         {"library:///etc/passwd", "library:///media/photos2/a.jpg", "library:///media/photos/../a.jpg",
          "library:///media/photos/%2E%2E%2Fa.jpg", "library:///media/photos/a%00.jpg", "file:///media/photos/a.jpg"})
        EXPECT_FALSE(folders.PathForURL(url)) << url;
}

TEST(Exif, ReadsThePlaceAndSurvivesEveryTruncation)
{
    const std::string bytes = "\xff\xd8\xff\xe1\0\0Exif\0\0MM\0*\0\0\0\x08"
                              "\0\x02"
                              "\x01\x12\0\x03\0\0\0\x01\0\x08\0\0" // Orientation 8.
                              "\x88\x25\0\x04\0\0\0\x01\0\0\0\x22" // The place's directory.
                              "\0\x03"
                              "\0\x01\0\x02\0\0\0\x02S\0\0\0"    // South.
                              "\0\x02\0\x05\0\0\0\x03\0\0\0\x48" // Latitude and longitude share one value:
                              "\0\x04\0\x05\0\0\0\x03\0\0\0\x48"
                              "\0\0\0\x0a\0\0\0\x01\0\0\0\x1e\0\0\0\x01\0\0\0\0\0\0\0\x01"s; // 10 degrees, 30 minutes.
    const Support::TemporaryFolder folder;
    const Exif exif = ReadExif(folder.Write("a.jpg", bytes));
    EXPECT_EQ(exif.orientation, 8);
    ASSERT_TRUE(exif.place);
    EXPECT_EQ(std::pair(exif.place->latitude, exif.place->longitude), std::pair(-10.5, 10.5));

    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ReadExif(folder.Write("a.jpg", bytes.substr(0, size))).place);
}

} // namespace
} // namespace Platform
