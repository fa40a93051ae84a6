#include "app/browser/AlbumPaneLayout.h"
#include "app/browser/BreadcrumbsView.h"
#include "app/browser/ThumbnailImageView.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "base/Container.h"
#include "base/File.h"
#include "base/Paths.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/MediaSetup.h"
#include "platform/library/MediaFolders.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "render/MediaQueue.h"
#include "support/app/Application.h"
#include "support/media/TestMedia.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <future>

using namespace LibraryModel;

namespace {

class Browser : public testing::Test {
protected:
    Browser()
    {
        AV::UseCamera(
            AV::CameraDevice{{"lavfi", "testsrc=size=320x180:rate=30,realtime"}, {"lavfi", "sine,arealtime"}});
    }
    ~Browser() override { AV::UseCamera(std::nullopt); }

    /// Opens the editor on a project, empty unless `build` fills it, with what `fill` puts into the media folder as
    /// the library.
    Support::Driver& start(const std::function<void(const Support::TemporaryFolder&)>& fill,
                           const std::function<void(const Support::Studio::Project&)>& build = {})
    {
        _app.emplace(Support::Launch{.catalogues = true, .prepare = [&](auto& app) { fill(app.mediaFolder()); }});
        _project = _app->studio().NewProject();
        if (build)
            build(_project);
        _app->openEditor(_project);
        return _app->driver();
    }

    /// Without the blank video, which ships with every library.
    std::vector<ThumbnailImageView*> icons()
    {
        auto all = _app->driver().all<ThumbnailImageView>();
        std::erase_if(all, [](const ThumbnailImageView* icon) {
            return !icon->asset() || icon->asset()->GetTitle() == TimelineModel::kBlankVideoTitle;
        });
        std::ranges::sort(all, {}, [](const ThumbnailImageView* icon) { return icon->asset()->GetID(); });
        return all;
    }

    qsizetype breadcrumbCount() { return _app->driver().all<BreadcrumbsView>().front()->getCount(); }

    /// Opens the camera and waits for its first picture.
    void openCamera()
    {
        Support::Driver& driver = _app->driver();
        driver.tap("recButton");
        driver.settle();
        ASSERT_TRUE(driver.waitUntil([&] { return driver.view<UI::Button>("cameraShutter").isEnabled(); }));
    }

    /// Starts a video and waits until its time shows a second. The time shows whole seconds when its timer comes,
    /// once a second: on a loaded machine a timer that comes late shows 0:02 first.
    void recordASecond()
    {
        Support::Driver& driver = _app->driver();
        driver.tap("cameraVideo");
        driver.tap("cameraShutter");
        const QRegularExpression recorded(R"(^0:0[1-9]$)");
        ASSERT_TRUE(driver.waitUntil([&] {
            return std::ranges::any_of(driver.all<UI::Label>(), [&](const UI::Label* label) {
                return recorded.match(label->text()).hasMatch();
            });
        }));
    }

    std::optional<Support::Application> _app;
    Support::Studio::Project _project;
};

TEST(AlbumPaneLayout, SharesTheRoomInWholePoints)
{
    const auto tablet = AlbumPaneLayout::tablet(UI::Orientation::LandscapeLeft);
    for (const auto& [index, x] : {std::pair{0, 0}, {1, 139}, {2, 278}})
        EXPECT_EQ(tablet.categoryButton(index, 3), QRectF(x, 6, 138, 30));

    const auto phone = AlbumPaneLayout::phone({320, 208}, 32);
    EXPECT_EQ(phone.page, QRectF(31, 32, 289, 144));
    EXPECT_EQ(phone.captureButton, QRectF(291, 179, 26, 26));
    EXPECT_EQ(phone.categoryBar.width(), 250);
}

TEST_F(Browser, TheGridShowsSelectsAndFollowsTheLibrary)
{
    auto& driver = start([](const auto& folder) {
        for (int number = 0; number < 7; ++number)
            Support::MakeMovie(folder.Path(std::to_string(number) + ".mp4"));
    });
    ASSERT_EQ(icons().size(), 7u);
    EXPECT_EQ(icons()[4]->convertTo(QPointF(), icons()[0]), QPointF(0, 101));
    EXPECT_TRUE(driver.find("1.00 "));

    const int id = icons()[5]->asset()->GetID();
    driver.tap(*icons()[5]);
    EXPECT_EQ(globals().selectedAssetID(), id);
    for (const ThumbnailImageView* icon : icons())
        EXPECT_EQ(icon->showsSelection(), icon->asset()->GetID() == id);

    // The photos were shown before, so they must catch up when shown again.
    driver.tap("PHOTO_ALBUM");
    driver.settle();
    EXPECT_TRUE(icons().empty());
    driver.tap("VIDEO_ALBUM");
    driver.settle();
    _app->studio().AddVideo("new.mp4", 1);
    _app->studio().AddPhoto("new.jpg");
    driver.advance(2.1);
    EXPECT_EQ(icons().size(), 8u);
    driver.tap("PHOTO_ALBUM");
    driver.settle();
    EXPECT_EQ(icons().size(), 1u);

    for (const auto& [album, type] : {std::pair{"TITLE_ALBUM", atTitle}, {"MONTAGE_ALBUM", atMontage}}) {
        driver.tap(album);
        driver.settle();
        UI::TableView& table = *driver.all<UI::TableView>().back();
        EXPECT_EQ(table.numberOfSections(), GetAssetLibrary()->GetGroupCount(type, "Library")) << album;
        const std::string firstGroup = GetAssetLibrary()->GetGroupData(type, "Library", 0)->name;
        EXPECT_EQ(driver.view(localized(firstGroup)).superview()->height(), 25) << album;
    }
}

TEST_F(Browser, ADoubleTapInsertsAPhotoAtThePlayheadInOneStep)
{
    auto& driver = start([](const auto& folder) { Support::MakePhoto(folder.Path("still.jpg")); },
                         [&](const auto& project) {
                             const auto video = _app->studio().AddVideo("clip.mov", 10);
                             for (int clip = 0; clip < 2; ++clip)
                                 Support::Studio::Append(project, video, 2400);
                         });
    const std::string before = Support::Describe(_project);
    const auto track = _project->GetTrack(0);

    // The storyline takes no titles, montages or transitions.
    for (const char* album : {"TITLE_ALBUM", "MONTAGE_ALBUM", "TRANSITION_ALBUM"}) {
        driver.tap(album);
        driver.settle();
        ASSERT_FALSE(icons().empty()) << album;
        driver.doubleTap(*icons()[0]);
        driver.settle();
        EXPECT_EQ(Support::Describe(_project), before) << album;
    }
    EXPECT_FALSE(driver.view<UI::Button>("undoButton").isEnabled());

    // In the first half of the second clip, so before it.
    globals().setCurrentTime(TimelineModel::Ticks(3000), nullptr);
    driver.tap("PHOTO_ALBUM");
    driver.settle();
    driver.doubleTap(*icons().at(0));
    driver.settle();
    ASSERT_EQ(track->GetClipCount(), 3);
    const auto inserted = track->GetClip(1);
    EXPECT_EQ(inserted->GetMedia(0)->GetAsset()->GetAssetType(), atPhoto);
    EXPECT_EQ(std::tuple(inserted->GetStartTime().value, inserted->GetDuration().value), std::tuple(2400, 2400));

    driver.tap("undoButton");
    driver.settle();
    EXPECT_EQ(Support::Describe(_project), before);
    EXPECT_FALSE(driver.view<UI::Button>("undoButton").isEnabled());
}

TEST_F(Browser, ADragOutlivesTheReloadOfItsGrid)
{
    auto& driver = start([](const auto& folder) { Support::MakeMovie(folder.Path("clip.mp4")); });
    driver.pickUp(*icons()[0]);
    driver.move({500, 450});
    ASSERT_TRUE(globals().isDragging());

    GetAssetLibrary()->RemoveAsset(GetAssetLibrary()->GetAssetForURL(globals().getDragClip()->GetAssetURL()));
    driver.advance(2.1);
    EXPECT_TRUE(icons().empty());
    driver.up();
    driver.settle();
    EXPECT_FALSE(globals().isDragging());
    EXPECT_EQ(_project->GetTrack(0)->GetClipCount(), 1);
}

TEST_F(Browser, ListsAndBreadcrumbsStayInStep)
{
    auto& driver = start([](const auto& folder) {
        Support::MakeSong(folder.Path("song.mp3"),
                          {.seconds = 125.4, .sampleRate = 8000, .title = "Song", .artist = "Red", .album = "Blue"});
    });
    const auto step = [&](const QString& view, qsizetype breadcrumbs) {
        driver.tap(view);
        driver.settle();
        EXPECT_EQ(breadcrumbCount(), breadcrumbs) << view.toStdString();
    };
    step("AUDIO_ALBUM", 1);
    EXPECT_TRUE(driver.find("2:05") && driver.find("Blue, Red"));
    step("AUDIO_ARTISTS_ALBUM", 2);
    step("Red", 3);
    step("breadcrumbBack", 2);
    step("Red", 3);
    step("AUDIO_ARTISTS_ALBUM", 2);
    step("Red", 3);

    driver.click(driver.view("Song"), Qt::BackButton);
    driver.settle();
    EXPECT_EQ(breadcrumbCount(), 2);
    step("breadcrumbBack", 1);
    EXPECT_TRUE(driver.find("Song"));
}

TEST_F(Browser, OffersARebuildWhenTheFoldersHaveChanged)
{
    auto& driver = start([](const auto& folder) { Support::MakePhoto(folder.Path("old.jpg")); });
    Support::MakePhoto(_app->mediaFolder().Path("new.jpg"));
    for (const auto& [answer, photos] : {std::pair{localized("NO"), 1}, {localized("YES"), 2}}) {
        GetAssetLibrary()->StartDeviceCheck();
        ASSERT_TRUE(driver.waitUntil([&] { return driver.find(localized("MEDIACHANGED")); }));
        driver.settle();
        driver.tap(answer);
        ASSERT_TRUE(driver.waitUntil([] { return !GetAssetLibrary()->IsUpdating(); }));
        driver.settle();
        EXPECT_EQ(GetAssetLibrary()->GetAssetCount(atPhoto), photos);
    }
}

// A change that the library notices while the question is up is taken up by the rebuild that answers it; one made once
// that rebuild has begun is new, and asks again.
TEST_F(Browser, AsksOnceForChangesNoticedWhileItAsks)
{
    auto& driver = start([](const auto& folder) { Support::MakePhoto(folder.Path("old.jpg")); });
    const auto& folder = _app->mediaFolder();
    const auto noticeChange = [&] {
        ASSERT_TRUE(GetAssetLibrary()->StartDeviceCheck());
        ASSERT_TRUE(driver.waitUntil([] { return !GetAssetLibrary()->IsUpdating(); }));
        driver.advance(1);
        driver.settle();
    };
    Support::MakePhoto(folder.Path("new.jpg"));
    noticeChange();
    ASSERT_TRUE(driver.find(localized("MEDIACHANGED")));
    Support::MakePhoto(folder.Path("newer.jpg"));
    noticeChange();

    driver.tap(localized("YES"));
    ASSERT_TRUE(driver.waitUntil([&] { return GetAssetLibrary()->GetAssetCount(atPhoto) == 3; }));
    ASSERT_TRUE(driver.waitUntil([] { return !GetAssetLibrary()->IsUpdating(); }));
    driver.advance(2);
    driver.settle();
    EXPECT_FALSE(driver.find(localized("MEDIACHANGED")));

    Support::MakePhoto(folder.Path("newest.jpg"));
    noticeChange();
    EXPECT_TRUE(driver.find(localized("MEDIACHANGED")));
}

TEST_F(Browser, AShotEndsSelectedInTheCameraRollOfItsKind)
{
    auto& driver = start([](const auto&) {});
    const auto selectedShot = [&](AssetType type) {
        const auto isShown = [&] {
            return icons().size() == 1 && icons()[0]->asset()->GetAssetType() == type && icons()[0]->showsSelection();
        };
        EXPECT_TRUE(driver.waitUntil(isShown));
        driver.settle();
        EXPECT_TRUE(driver.find("  Camera Roll"));
        return icons().at(0)->asset();
    };

    openCamera();
    driver.tap("cameraPhoto");
    driver.saveScreenshot("camera");
    driver.tap("cameraShutter");
    selectedShot(atPhoto);

    openCamera();
    ASSERT_NO_FATAL_FAILURE(recordASecond());
    driver.tap("cameraShutter");
    const auto movie = AV::Probe(selectedShot(atVideo)->GetURL());
    ASSERT_TRUE(movie->Track(AV::TrackKind::Video));
    EXPECT_EQ(movie->Track(AV::TrackKind::Video)->naturalSize, (AV::PixelSize{320, 180}));
    EXPECT_FALSE(globals().isCameraVisible());
}

TEST_F(Browser, AShotThatCannotBeSavedIsReported)
{
    auto& driver = start([](const auto& folder) { folder.Write("Camera Roll", "a file is in the folder's place"); });
    driver.tap("PHOTO_ALBUM");
    openCamera();
    driver.tap("cameraShutter");
    EXPECT_TRUE(driver.waitUntil([&] { return driver.find(localized("ERROR")); }));
    EXPECT_EQ(globals().selectedAssetID(), -1);
}

TEST_F(Browser, AMovieThatTheLibraryCannotListIsNotSaved)
{
    auto& driver = start([](const auto&) {});
    openCamera();
    ASSERT_NO_FATAL_FAILURE(recordASecond());

    // The movie is looked into on the media queue; spoil it before that happens.
    std::promise<void> spoiled;
    PI_GetMediaQueue().Async([wait = spoiled.get_future().share()] { wait.wait(); });
    driver.tap("cameraShutter");
    ASSERT_TRUE(driver.waitUntil([] { return !globals().isCameraVisible(); }));
    for (const std::string& name : Base::ListFolder(Base::Container::Temporary())) {
        if (name.ends_with(".mov"))
            Base::WriteFileAtomically(Base::JoinPath(Base::Container::Temporary(), name), "no pictures");
    }
    spoiled.set_value();

    EXPECT_TRUE(driver.waitUntil([&] { return driver.find(localized("ERROR")); }));
    driver.advance(2.1);
    EXPECT_TRUE(Base::ListFolder(Platform::InstalledMediaFolders().CameraRoll()).empty());
    EXPECT_EQ(globals().selectedAssetID(), -1);
}

} // namespace
