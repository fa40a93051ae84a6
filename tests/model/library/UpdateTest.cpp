#include "LibraryFixture.h"
#include "MediaFiles.h"
#include "base/File.h"
#include "base/Paths.h"
#include "base/PropertyList.h"
#include "base/Sqlite.h"
#include "base/Text.h"
#include "model/library/ITitleScene.h"
#include "model/library/LibraryProgress.h"
#include "platform/library/PhotoItem.h"
#include "platform/media/StillImage.h"
#include "support/media/TestMedia.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace LibraryModel {
namespace {

/// Every file is a scene of six seconds with a drop zone and a fixed picture.
class TwoInputScene : public ITitleScene {
public:
    explicit TwoInputScene(std::function<void()> onLoad)
        : _onLoad(std::move(onLoad))
    {
    }

    void CreateSceneFromFile(const std::string& url) override
    {
        EXPECT_TRUE(PI_Paths_IsFileURL(url));
        EXPECT_FALSE(Base::IsMainThread());
        _onLoad();
    }
    double GetDuration() override { return 6; }
    std::vector<stSceneInput> GetInputs() override { return {{"zone.jpg", "1", 0, 4, 1}, {"logo.png", "2", 2, 5, 0}}; }

    bool CreateSceneFromString(const std::string&) override { return false; }
    std::string WriteSceneToString(const std::string&) override { return {}; }
    std::vector<long> GetObjects(const std::string&) override { return {}; }
    std::string GetParmString(long, const std::string&) override { return {}; }
    double GetKeyValue(long, const std::string&, long) override { return 0; }

private:
    std::function<void()> _onLoad;
};

class Updates : public LibraryFixture {
protected:
    Updates()
    {
        InstallTitleSceneFactory([this] { return std::make_unique<TwoInputScene>(_onSceneLoad); });
        _bundle.Write("Content/Titles/Plain/Opening.ixl", "");
        _bundle.Write("Content/Titles/Plain/Opening.png", "icon");
    }

    ~Updates() override { InstallTitleSceneFactory(nullptr); }

    std::function<void()> _onSceneLoad = [] {};
};

TEST_F(Updates, CataloguesTheShippedContent)
{
    using Entry = Base::PropertyList::Dictionary;
    const auto transition = [](const char* title) {
        return Entry{{"URL", title}, {"title", title}, {"duration", 1.0}, {"inputbstart", 0.25}};
    };
    Base::PropertyList(Entry{{"a", transition("Wipe")}, {"B", transition("Fade")}})
        .Save(_bundle.Path("Transitions.plist"));
    _bundle.Write("Content/Titles/stray.txt", "");
    _bundle.Write("Content/IMG-Templates/-Assets/DropZone01.jpg", "");
    _bundle.Write("Content/Sound Effects/Animals/Broken.m4a", "no sound");
    WriteSong(_bundle.Path("Content/Sound Effects/Animals/Dog.wav"));
    Update();

    const auto blank = _library.GetAssetForTitle("BlankVideo.mov");
    EXPECT_EQ(std::tuple(blank->GetDuration(), blank->GetPixelWidth(), blank->GetPixelHeight()),
              std::tuple(4.0, 1280, 720));
    EXPECT_EQ(blank->GetKeyValueCount(), 0);

    EXPECT_EQ(_library.GetAsset(atVTransition, 0)->GetTitle(), "Fade");
    EXPECT_EQ(_library.GetAsset(atVTransition, 1)->GetInputCount(), 2);
    EXPECT_EQ(_library.GetAsset(atVTransition, 1)->GetInputStartPercent(1), 0.25);

    EXPECT_EQ(Groups(atTitle, "Library"), Texts{"Plain=1"});
    EXPECT_EQ(Groups(atMontage, "Library"), Texts{});
    const auto title = _library.GetAssetForTitle("Opening");
    EXPECT_EQ(std::tuple(title->GetDuration(), title->GetIconDataSize(), title->GetInputCount()), std::tuple(6, 4, 2));
    EXPECT_EQ(title->GetInputDurationPercent(1), 3);

    EXPECT_EQ(Groups(atAudio, "Sound Effects"), Texts{"Animals=1"});
    EXPECT_NEAR(_library.GetAssetForTitle("Dog")->GetDuration(), 1, 0.1);
}

TEST_F(Updates, AFirstFillFindsPhotosAndVideosAndTheCheckNoticesChanges)
{
    WritePhoto(_media.Path("loose.jpg"));
    WritePhoto(_media.Path("Bob's 100% #1?/upright.JPG"), 6);
    WriteMovie(_media.Path("Bob's 100% #1?/clip.mov"));
    WritePhoto(_media.Path("Camera Roll/shot.jpg"));
    _media.Write("Damaged/photo.jpg", "no picture");
    Update();

    EXPECT_EQ(g_Library_ProgressText.Get(), "PROGRESS_CLEANUP");
    EXPECT_TRUE(_library.HaveAssetsChanged());
    EXPECT_FALSE(_library.HaveAssetsChanged());
    EXPECT_EQ(_library.GetAssetCount(atPhoto), 3);
    EXPECT_EQ(_library.GetCategoryName(atPhoto, 4), "Faces");
    EXPECT_EQ(Groups(atPhoto, "Album"), (Texts{"Bob's 100% #1?=1", "Camera Roll=1"}));
    EXPECT_EQ(Groups(atVideo, "Album"), Texts{"Bob's 100% #1?=1"});
    EXPECT_EQ(_library.GetAssetForGroupCount(atPhoto, "CameraRoll", "Camera Roll"), 1);
    EXPECT_NEAR(_library.GetAssetForURL(URL("Bob's 100% #1?/clip.mov"))->GetDuration(), 1, 0.1);

    const auto photo = _library.GetAssetForURL(URL("Bob's 100% #1?/upright.JPG"));
    EXPECT_EQ(photo->GetOrientation(), 270);
    EXPECT_FALSE(AV::DecodeImage(photo->GetIconData()).IsEmpty());
    EXPECT_EQ(_library.GetGroupData(atPhoto, "Album", 0)->icon, photo->GetIconData());

    EXPECT_FALSE(CheckFindsDifference());
    WritePhoto(_media.Path("new.jpg"));
    EXPECT_TRUE(CheckFindsDifference());
    Update();
    EXPECT_FALSE(CheckFindsDifference());

    std::filesystem::remove(_media.Path("loose.jpg"));
    EXPECT_TRUE(CheckFindsDifference());
    Update();
    EXPECT_FALSE(_library.GetAssetForURL(URL("loose.jpg")));
}

TEST_F(Updates, NamesThatAreNoUtf8AreCataloguedByTheirBytes)
{
    // Latin-1, as older cameras, archives and other systems write names.
    WritePhoto(_media.Path("Caf\xe9/caf\xe9.jpg"));
    WriteMovie(_media.Path("Caf\xe9/vid\xe9o.mov"));
    Update();

    for (const char* name : {"Caf\xe9/caf\xe9.jpg", "Caf\xe9/vid\xe9o.mov"}) {
        const auto asset = _library.GetAssetForURL(URL(name));
        ASSERT_TRUE(asset) << name;
        EXPECT_FALSE(AV::DecodeImage(asset->GetIconData()).IsEmpty()) << name;
    }
    EXPECT_EQ(Groups(atPhoto, "Album"), Texts{"Caf\xe9=1"});
}

TEST_F(Updates, WhatTheDecodersReadIsCataloguedAndWhatIsSkippedSaysWhy)
{
    WritePhoto(_media.Path("loose.jpg"));
    Base::CreateFolder(_media.Path("Trip"));
    Support::RunFfmpeg({"-f", "lavfi", "-i", "color=red:s=64x48", "-frames:v", "1", "-c:v", "libaom-av1",
                        "-still-picture", "1", "file:" + _media.Path("Trip/photo.avif")});
    Support::MakeSong(_media.Path("Trip/voice.mp4"), {.seconds = 2});
    Support::MakeSong(_media.Path("Books/book.m4b"), {.seconds = 3});
    _media.Write("notes.txt", "");
    _media.Write("Trip/clip.mp4", "no movie");
    testing::internal::CaptureStderr();
    Update();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(_library.GetAssetCount(atPhoto), 2);
    EXPECT_EQ(Groups(atPhoto, "Album"), Texts{"Trip=1"});
    for (const auto& [name, seconds] : {std::pair{"Trip/voice.mp4", 2.0}, {"Books/book.m4b", 3.0}}) {
        const auto song = _library.GetAssetForURL(URL(name));
        ASSERT_TRUE(song) << name;
        EXPECT_EQ(song->GetAssetType(), atAudio);
        EXPECT_NEAR(song->GetDuration(), seconds, 0.05);
    }
    EXPECT_EQ(Groups(atAudio, "Songs"), Texts{"Songs=2"});
    EXPECT_THAT(log, testing::HasSubstr("Skipping " + _media.Path("notes.txt") + ": not a photo, movie, song"));
    EXPECT_THAT(log, testing::HasSubstr(_media.Path("Trip/clip.mp4") + ": “clip.mp4” is damaged"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("voice.mp4")));
}

TEST_F(Updates, AFirstFillShowsEachPhaseToTheMainThread)
{
    WritePhoto(_media.Path("Trip/photo.jpg"));
    WriteMovie(_media.Path("Trip/clip.mov"));
    WriteSong(_media.Path("Music/1.wav"), {{"INAM", "Song"}, {"IPRD", "Blue"}});
    _media.Write("Music/Day.m3u", "1.wav\n");

    // Each phase waits until the main thread, as the progress page does, has read it with its category and total.
    Texts shown;
    bool isWrittenOnMainThread = false;
    g_Library_ProgressText.SetObserver([&](const std::string&) {
        std::promise<void> read;
        const auto readOnMainThread = [&] {
            shown.push_back(g_Library_ProgressText.Get() + " | " + g_Library_ProgressCategory.Get() + " | "
                            + std::to_string(g_Library_ProgressTotal));
            read.set_value();
        };
        isWrittenOnMainThread |= Base::IsMainThread();
        if (Base::IsMainThread())
            return readOnMainThread();
        Base::MainQueue().Async(readOnMainThread);
        read.get_future().wait();
    });
    Update();
    g_Library_ProgressText.SetObserver(nullptr);

    EXPECT_FALSE(isWrittenOnMainThread);
    EXPECT_EQ(shown, (Texts{
                         "PROGRESS_APP |  | 0",
                         "PROGRESS_APP | TRANSITION_ALBUM | 0",
                         "PROGRESS_APP | TITLE_ALBUM | 1",
                         "PROGRESS_APP | MONTAGE_ALBUM | 0",
                         "PROGRESS_APP | MONTAGE_ALBUM | 0",
                         "PROGRESS_APP | AUDIO_EFFECTS_ALBUM | 0",
                         "PROGRESS_PV | PROGRESS_LIBRARY | 2",
                         "PROGRESS_PV | Camera Roll | 0",
                         "PROGRESS_PV | PROGRESS_ALBUMS | 2",
                         "PROGRESS_PV | PROGRESS_EVENTS | 0",
                         "PROGRESS_PV | PROGRESS_FACES | 0",
                         "PROGRESS_MUSIC |  | 1",
                         "PROGRESS_PLAYLISTS |  | 0",
                         "PROGRESS_CLEANUP |  | 0",
                     }));
    EXPECT_EQ(Groups(atAudio, "Playlist"), Texts{"Day=1"});
}

TEST_F(Updates, SongsKeepTheirGroupsThroughEveryUpdate)
{
    for (const std::string name : {"1", "2", "3"})
        WriteSong(_media.Path("Music/" + name + ".wav"),
                  {{"INAM", "Song " + name}, {"IPRD", "it's live"}, {"IART", "Ann"}, {"IPRT", name + "/3"}});
    WriteSong(_media.Path("Music/No title.wav"), {{"IPRD", "Zoo"}});
    _media.Write("Music/Day.m3u", "#EXTM3U\r\n1.wav\r\n./2.wav\r\n1.wav\r\ngone.wav\r\n");
    _media.Write("Lists/Night.m3u", "..\\Music\\1.wav\n" + Base::PathToFileURL(_media.Path("Music/3.wav")));

    for (int round = 0; round < 2; ++round) {
        Update();
        EXPECT_EQ(Groups(atAudio, "Songs"), Texts{"Songs=4"});
        EXPECT_EQ(Groups(atAudio, "Album"), (Texts{"Zoo=1", "it's live=3"}));
        EXPECT_EQ(Groups(atAudio, "Artist"), Texts{"Ann=3"});
        EXPECT_EQ(Groups(atAudio, "Playlist"), (Texts{"Day=2", "Night=2"}));
        EXPECT_EQ(_library.GetAssetForTitle("Song 2")->GetKeyValue(aaAudioTrackNumber), "2");
        EXPECT_TRUE(_library.GetAssetForTitle("No title"));
        EXPECT_FALSE(CheckFindsDifference());
    }
}

TEST_F(Updates, APlaylistKeepsEverySongThatTheFoldersTake)
{
    WriteSong(_media.Path("Music/1.wav"));
    Support::MakeSong(_media.Path("Music/voice.mp4"), {.seconds = 1});
    Support::MakeSong(_media.Path("Trip/talk.mp4"), {.seconds = 1});
    WriteMovie(_media.Path("Trip/clip.mov"));
    _media.Write("Music/Day.m3u", "1.wav\nvoice.mp4\n../Trip/talk.mp4\n../Trip/clip.mov\n");
    Update();

    for (const char* name : {"Music/voice.mp4", "Trip/talk.mp4"})
        EXPECT_EQ(_library.GetAssetForURL(URL(name))->GetAssetType(), atAudio) << name;
    EXPECT_EQ(Groups(atAudio, "Playlist"), Texts{"Day=3"});
    EXPECT_EQ(Groups(atVideo, "Album"), Texts{"Trip=1"});
    EXPECT_FALSE(CheckFindsDifference());
}

TEST_F(Updates, ANewShotEndsTheCameraRollWithoutAFullUpdate)
{
    Update();
    for (const char* name : {"Camera Roll/b.jpg", "Camera Roll/a.jpg"}) {
        WritePhoto(_media.Path(name));
        ASSERT_TRUE(_library.StartUpdateCameraRollOnly(true));
        EXPECT_FALSE(_library.StartDeviceCheck());
        WaitUntilIdle();

        EXPECT_TRUE(_library.HaveAssetsChanged());
        const long count = _library.GetAssetForGroupCount(atPhoto, "Album", "Camera Roll");
        EXPECT_EQ(_library.GetAssetForGroup(atPhoto, "Album", "Camera Roll", count - 1)->GetURL(), URL(name));
        EXPECT_EQ(Groups(atPhoto, "Album"), Texts{"Camera Roll=" + std::to_string(count)});
        EXPECT_FALSE(CheckFindsDifference());
    }

    // Its writes are still waiting on the main queue when the stop comes.
    WritePhoto(_media.Path("Camera Roll/c.jpg"));
    ASSERT_TRUE(_library.StartUpdateCameraRollOnly(true));
    _library.StopUpdateFromDevice();
    EXPECT_TRUE(CheckFindsDifference());
    Support::RunMainQueue();
    EXPECT_EQ(Groups(atPhoto, "Album"), Texts{"Camera Roll=2"});
}

// A full update begins by emptying the catalogue. Stopped, it leaves the catalogue as it was before it began, in
// memory and in the file: none at a first filling, and the last complete one after that.
TEST_F(Updates, AStoppedFullUpdateLeavesTheCatalogueAsItWas)
{
    WritePhoto(_media.Path("Trip/photo.jpg"));
    const auto findsAll = [&] {
        const auto photo = _library.GetAssetForURL(URL("Trip/photo.jpg"));
        const auto title = _library.GetAssetForTitle("Opening");
        return photo && photo->GetKeyValue("Album") == "Trip" && title && title->GetInputCount() == 2;
    };
    std::optional<std::promise<void>> reached;
    std::optional<std::promise<void>> released;
    _onSceneLoad = [&] {
        reached->set_value();
        released->get_future().wait();
    };
    const auto stopAmid = [&] {
        reached.emplace();
        released.emplace();
        ASSERT_TRUE(_library.StartUpdateFromDevice());
        reached->get_future().wait();
        EXPECT_EQ(g_Library_ProgressText.Get(), "PROGRESS_APP");
        // The stopped run outlasts the wait for it.
        _library.StopUpdateFromDevice();
        released->set_value();
        EXPECT_TRUE(_library.WasFullUpdateStopped());
        EXPECT_TRUE(_library.HaveAssetsChanged());
    };

    stopAmid();
    EXPECT_EQ(_library.GetAssetCount(atAll), 0);
    Restart();
    EXPECT_EQ(_library.GetAssetCount(atAll), 0);
    EXPECT_FALSE(_library.WasFullUpdateStopped());

    _onSceneLoad = [] {};
    Update();
    const long count = _library.GetAssetCount(atAll);
    const Texts albums = Groups(atPhoto, "Album");
    ASSERT_TRUE(findsAll());
    _onSceneLoad = [&] {
        reached->set_value();
        released->get_future().wait();
    };
    stopAmid();
    EXPECT_TRUE(findsAll());
    EXPECT_EQ(_library.GetAssetCount(atAll), count);
    EXPECT_EQ(Groups(atPhoto, "Album"), albums);
    Restart();
    EXPECT_TRUE(findsAll());
    EXPECT_EQ(_library.GetAssetCount(atAll), count);
    EXPECT_EQ(Groups(atPhoto, "Album"), albums);
    EXPECT_FALSE(CheckFindsDifference()) << "the numbers of the last complete update";

    _onSceneLoad = [] {};
    ASSERT_TRUE(_library.StartUpdateFromDevice());
    Restart();
    EXPECT_TRUE(findsAll());
    Update();
    EXPECT_FALSE(_library.WasFullUpdateStopped());
    EXPECT_TRUE(findsAll());
    EXPECT_FALSE(CheckFindsDifference());
}

/// Photos of far more pixels than bytes, which the library reads on its slow lane. They join on the main queue, so
/// that while a test runs none of it, none of them joins.
class SlowPhotos : public Updates {
protected:
    SlowPhotos()
    {
        WritePhoto(_media.Path("loose.jpg"));
        WritePhoto(_media.Path("Trip/photo.jpg"));
        Support::MakePhoto(_media.Path("Trip/slow.png"), {.width = 8100, .height = 8100, .marked = false});
        Base::CreateFolder(_media.Path("Huge"));
        std::filesystem::copy(_media.Path("Trip/slow.png"), _media.Path("Huge/slow.png"));
        EXPECT_TRUE(Platform::PhotoItem(_media.Path("Trip/slow.png")).IsSlowToRead());
    }

    void UpdateWithoutJoining()
    {
        ASSERT_TRUE(_library.StartUpdateFromDevice());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (_library.IsUpdating() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(_library.IsUpdating());
    }

    /// Not as a record of the catalogue that an update cleared away.
    bool HasJoined(std::string_view name)
    {
        const auto asset = _library.GetAssetForURL(URL(name));
        return asset && asset->GetID() > 0;
    }

    void WaitUntilJoined()
    {
        ASSERT_TRUE(Support::WaitUntil([&] { return HasJoined("Trip/slow.png") && HasJoined("Huge/slow.png"); }));
        Support::RunMainQueue();
    }

    /// Every photo once, in each of its groups.
    void ExpectWholeCatalogue()
    {
        EXPECT_EQ(_library.GetAssetCount(atPhoto), 4);
        EXPECT_THAT(Groups(atPhoto, "Library"),
                    testing::AllOf(testing::SizeIs(3), testing::Contains("Huge=1"), testing::Contains("Trip=2")));
        EXPECT_EQ(Groups(atPhoto, "Album"), (Texts{"Huge=1", "Trip=2"}));
        EXPECT_FALSE(CheckFindsDifference());
    }
};

TEST_F(SlowPhotos, JoinTheCatalogueOnceReadWithTheirIconsAndGroups)
{
    UpdateWithoutJoining();
    EXPECT_EQ(_library.GetAssetCount(atPhoto), 2);
    EXPECT_TRUE(_library.HaveAssetsChanged());

    WaitUntilJoined();
    EXPECT_TRUE(_library.HaveAssetsChanged());
    const auto slow = _library.GetAssetForURL(URL("Trip/slow.png"));
    EXPECT_EQ(slow->GetKeyValue("Album"), "Trip");
    EXPECT_EQ(AV::DecodeImage(slow->GetIconData()).GetSize(), (AV::PixelSize{180, 180}));
    EXPECT_EQ(_library.GetGroupData(atPhoto, "Album", 0)->icon,
              _library.GetAssetForURL(URL("Huge/slow.png"))->GetIconData());
    ExpectWholeCatalogue();
}

TEST_F(SlowPhotos, AnUpdateOrAQuitBeforeTheyJoinLosesAndDoublesNothing)
{
    UpdateWithoutJoining();
    UpdateWithoutJoining();
    WaitUntilJoined();
    ExpectWholeCatalogue();

    // The update before keeps them findable, for the projects that use them, and the next check asks for an update.
    UpdateWithoutJoining();
    Restart();
    Support::RunMainQueue();
    EXPECT_EQ(_library.GetAssetCount(atPhoto), 2);
    EXPECT_TRUE(_library.GetAssetForURL(URL("Trip/slow.png")));
    EXPECT_TRUE(CheckFindsDifference());

    UpdateWithoutJoining();
    WaitUntilJoined();
    ExpectWholeCatalogue();

    std::filesystem::remove(_media.Path("loose.jpg"));
    UpdateWithoutJoining();
    EXPECT_TRUE(_library.GetAssetForURL(URL("loose.jpg")));
    WaitUntilJoined();
    EXPECT_FALSE(_library.GetAssetForURL(URL("loose.jpg")));
}

TEST_F(Updates, ADamagedCatalogueIsStartedOver)
{
    WritePhoto(_media.Path("photo.jpg"));
    WritePhoto(_media.Path("other.jpg"));
    WritePhoto(_media.Path("third.jpg"));
    Update();
    const std::string path = PI_Paths_BuildLibPath("asset_library9.db");
    const std::string sound = Base::ReadFile(path).value();
    constexpr size_t kPage = 4096;

    // One bit turned in the index by type, in the row id of a photo's entry: the index then names another photo
    // twice or one that is not there, and leaves this one out, though every page is still well formed.
    std::string misindexed = sound;
    {
        Base::Sqlite::Database catalogue;
        ASSERT_TRUE(catalogue.Open(path, false));
        auto index = catalogue.Query("SELECT rootpage, (SELECT max(assetid) FROM Assets WHERE assetType = ?) "
                                     "FROM sqlite_master WHERE name = 'atIndex';",
                                     atPhoto);
        ASSERT_TRUE(index.Step());
        ASSERT_LT(index.Integer(1), 128) << "a row id of one byte";
        // The size of the record, the size of its header, two serial types of one byte each, the type and the row id.
        const std::string entry{5, 3, 1, 1, char(atPhoto), char(index.Integer(1))};
        const size_t page = size_t(index.Integer(0) - 1) * kPage;
        const size_t found = misindexed.find(entry, page);
        ASSERT_LT(found, page + kPage);
        misindexed[found + entry.size() - 1] ^= 1;
    }

    for (const std::string& damaged : {std::string("Remember the milk."), sound.substr(0, sound.size() / 2),
                                       std::string(sound).replace(6 * kPage, kPage, kPage, 'x'),
                                       Base::ReplaceAll(sound, "AssetInputs", "OtherInputs"), misindexed}) {
        _library.CloseLibrary();
        Base::WriteFileAtomically(path, damaged);
        ASSERT_TRUE(_library.OpenLibrary(false));
        EXPECT_EQ(_library.GetAssetCount(atAll), 0);
        Update();
        EXPECT_TRUE(_library.GetAssetForURL(URL("photo.jpg")));
    }
}

TEST_F(Updates, QueriesAndStopsAreSafeAtAnyMoment)
{
    constexpr int kPhotos = 60;
    WritePhoto(_media.Path("Trip/0.jpg"));
    for (int i = 1; i < kPhotos; ++i)
        std::filesystem::copy(_media.Path("Trip/0.jpg"), _media.Path("Trip/" + std::to_string(i) + ".jpg"));
    Update();

    for (const int stopAt : {0, 1, kPhotos / 2, kPhotos, kPhotos + 1}) {
        ASSERT_TRUE(_library.StartUpdateFromDevice());
        while (_library.IsUpdating() && _library.GetAssetCount(atPhoto) < stopAt) {
            EXPECT_TRUE(_library.GetAssetForURL(URL("Trip/59.jpg")));
            _library.GetFirstAssetCached(atPhoto, 0, 4, true);
            _library.GetGroupCount(atPhoto, _library.GetCategoryName(atPhoto, 0));
            g_Library_ProgressText.Get();
            std::this_thread::yield();
        }
        _library.StopUpdateFromDevice();
        EXPECT_LE(Groups(atPhoto, "Library").size(), 1u);
        EXPECT_TRUE(_library.GetAssetForURL(URL("Trip/59.jpg")));
    }
    EXPECT_EQ(Groups(atPhoto, "Album"), Texts{"Trip=60"});
}

} // namespace
} // namespace LibraryModel
