#include "base/File.h"
#include "base/Paths.h"
#include "platform/library/FolderListing.h"
#include "platform/library/MediaFolders.h"
#include "platform/library/PhotoLibrary.h"
#include "support/TemporaryContainer.h"
#include "support/Waiting.h"

#include <sys/stat.h>

#include <filesystem>
#include <gmock/gmock.h>

namespace Platform {
namespace {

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
    for (const char* name :
         {"P/b.jpg", "P/a.MOV", "P/notes.txt", "P/.hidden/x.jpg", "P/Trip/Day 1/c.png", "P/Trip/s.mp3",
          "P/Camera Roll/d.jpg", "P/Trip/e.jpg", "P/Trip/h.avif", "V/Trip/f.mp4", "V/book.m4b", "Elsewhere/g.jpg"})
        home.Write(name, "");
    for (const auto& [link, target] : {std::pair{"P/Trip/loop", ".."},
                                       {"P/A link", "Trip"},
                                       {"P/self.jpg", "self.jpg"},
                                       {"P/Drive", "../Elsewhere"}})
        std::filesystem::create_symlink(target, home.Path(link));
    mkfifo(home.Path("P/pipe.jpg").c_str(), 0600);

    const FolderListing listing = ListFolders(MediaFolders({home.Path("P/"), home.Path("V"), home.Path("Missing")}));
    EXPECT_EQ(Describe(listing), (Texts{"1 P: a.MOV b.jpg", "2 Drive: g.jpg", "2 Trip: e.jpg h.avif f.mp4",
                                        "2 Trip/Day 1: c.png", "16 Camera Roll: d.jpg"}));
    EXPECT_EQ(listing.musicItems, (Texts{home.Path("P/Trip/s.mp3"), home.Path("V/book.m4b")}));
    EXPECT_FALSE(listing.wasRefused);

    Texts skipped;
    for (const SkippedEntry& entry : listing.skipped)
        skipped.push_back(entry.path.substr(home.Path().size() + 1) + ": " + entry.reason);
    EXPECT_EQ(skipped, (Texts{"P/notes.txt: not a photo, movie, song or playlist", "P/.hidden: hidden",
                              "P/pipe.jpg: neither file nor folder", "P/self.jpg: neither file nor folder",
                              "P/Trip/loop: a link to a folder that is listed already",
                              "P/A link: a link to a folder that is listed already"}));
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

TEST(CameraRoll, SavingNeverOverwritesAndAFailureLeavesNothing)
{
    const Support::TemporaryContainer container;
    InstallMediaFolders(MediaFolders({container.Path("Pictures")}));
    Texts results;
    const auto done = [&](const std::string& url, const std::optional<AV::Error>& error) {
        results.push_back(error ? error->description : *Base::ReadFile(AssetForURL(url).item->Path()));
    };

    SaveMovieToCameraRoll(container.Write("1.mov", "first"), done);
    SaveMovieToCameraRoll(container.Write("2.mov", "second"), done);
    SaveMovieToCameraRoll(container.Path("gone.mov"), done);
    ASSERT_TRUE(Support::WaitUntil([&] { return results.size() == 3; }));
    EXPECT_THAT(results, testing::ElementsAre("first", "second", testing::HasSubstr("No such file")));
    EXPECT_EQ(Base::ListFolder(container.Path("Pictures/Camera Roll")).size(), 2u);
}

} // namespace
} // namespace Platform
