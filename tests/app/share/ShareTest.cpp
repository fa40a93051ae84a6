#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "base/File.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "base/TimeUtilities.h"
#include "base/UserDefaults.h"
#include "model/library/IAssetLibrary.h"
#include "ovalink/OLProviderList.h"
#include "platform/desktop/IdleTimer.h"
#include "platform/desktop/Mail.h"
#include "platform/library/MediaFolders.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "support/app/Application.h"
#include "support/media/TestMedia.h"
#include "support/net/LocalUploadService.h"

#include <QDesktopServices>
#include <QUrl>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using Support::Studio;
using testing::HasSubstr;

namespace {

/// Keeps the mails in place of a mail program.
class ScriptedComposer : public Platform::MailComposer {
public:
    bool CanSendMail() const override { return true; }
    void Compose(const Platform::Mail& mail, std::function<void(Platform::MailResult)> done) override
    {
        mails.push_back(mail);
        Base::MainQueue().Async(std::bind_front(done, result));
    }

    std::vector<Platform::Mail> mails;
    Platform::MailResult result = Platform::MailResult::HandedOver;
};

/// Takes the addresses that would go to the user's browser.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> links;

public slots:
    void open(const QUrl& url) { links.push_back(url); }
};

/// Counts the reads of a file that have ended. An export reads a source that it cannot decode once.
class Readings {
public:
    explicit Readings(const std::string& path)
        : _events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Openings too, as a queue merges an event into an unread one just like it.
        EXPECT_GE(inotify_add_watch(_events, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
    }
    ~Readings() { close(_events); }
    Readings(const Readings&) = delete;
    Readings& operator=(const Readings&) = delete;

    int count()
    {
        // Events about a file itself carry no name, so all have one size.
        std::array<inotify_event, 16> events;
        for (ssize_t size; (size = read(_events, events.data(), sizeof events)) > 0;) {
            _count += static_cast<int>(std::count_if(events.begin(), events.begin() + size / ssize_t{sizeof events[0]},
                                                     [](const auto& event) { return event.mask & IN_CLOSE_NOWRITE; }));
        }
        return _count;
    }

private:
    const int _events;
    int _count = 0;
};

/// Keeps anything from being added to a folder, even for the superuser where the file system can say so.
class Unwritable {
public:
    explicit Unwritable(std::string folder)
        : _folder(std::move(folder))
        , _descriptor(open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        chmod(_folder.c_str(), 0555);
        setImmutable(true);
    }
    ~Unwritable()
    {
        setImmutable(false);
        chmod(_folder.c_str(), 0755);
        close(_descriptor);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool holds() const
    {
        const std::string probe = Base::JoinPath(_folder, "probe");
        const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0)
            return true;
        close(file);
        unlink(probe.c_str());
        return false;
    }

private:
    void setImmutable(bool immutable) const
    {
        int flags = 0;
        if (ioctl(_descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(_descriptor, FS_IOC_SETFLAGS, &flags);
        }
    }

    const std::string _folder;
    const int _descriptor;
};

class Share : public testing::Test {
protected:
    Share()
    {
        auto composer = std::make_unique<ScriptedComposer>();
        _composer = composer.get();
        Platform::MailComposer::Install(std::move(composer));
    }
    ~Share() override { Platform::MailComposer::Install(nullptr); }

    /// Shows the share page for a project of a one-second video.
    void start(const std::function<void(Support::Application&)>& prepare = {}, bool catalogues = false)
    {
        _app.emplace(Support::Launch{.catalogues = catalogues, .prepare = prepare});
        _project = _app->studio().NewProject("Tom & <Jo>");
        const std::string clip = _app->mediaFolder().Path("clip.mp4");
        Support::MakeMovie(clip);
        Studio::Append(_project, _app->studio().AddAsset(LibraryModel::atVideo, Platform::LibraryURLForPath(clip), 1));
        show(_project);
    }

    /// Opens the project and shows the share page for it.
    void show(const Studio::Project& project)
    {
        _project = project;
        _app->openEditor(_project);
        globals().showExport(true);
        driver().settle();
    }

    Support::Driver& driver() { return _app->driver(); }
    bool isRunning() { return driver().find("exportPopover"); }

    /// Starts a run three times, and cancels it while the session is made, while it exports and while it renders a
    /// long title. Returns once the run's drafts have gone.
    void cancelInEachPhase(const std::function<void()>& startRun)
    {
        Studio::Append(_project, _app->studio().AddPhoto("photo.jpg"), 600 * 600);
        const std::function<bool()> moments[] = {
            [&] { return driver().find(localized("EXPORTING")); },
            [&] { return Base::ListFolder(PI_Paths_GetDocumentsPath()).front().starts_with('.'); },
            [&] { return driver().find(localized("RENDERING")); },
        };
        for (const auto& moment : moments) {
            if (&moment == &moments[2])
                Studio::Append(_project, LibraryModel::GetAssetLibrary()->GetAsset(LibraryModel::atTitle, 0), 60 * 600);
            startRun();
            ASSERT_TRUE(driver().waitUntil([&] { return isRunning() && moment(); }));
            cancel();
            EXPECT_FALSE(isRunning());
        }
        EXPECT_TRUE(driver().waitUntil([] {
            return std::ranges::none_of(Base::ListFolder(PI_Paths_GetDocumentsPath()),
                                        [](const std::string& name) { return name.starts_with('.'); });
        }));
    }

    /// Whether a label shows this text, or a text that holds it.
    bool shows(const QString& text)
    {
        return std::ranges::any_of(driver().all<UI::Label>(),
                                   [&](auto* label) { return label->text().contains(text); });
    }
    int rowCount() { return driver().all<UI::TableView>().front()->numberOfRows(0); }
    void cancel()
    {
        driver().view<UI::Button>("cancelExport").press();
        driver().settle();
    }
    std::string output(const char* extension) const { return PI_Paths_BuildDocPath(_project->GetName() + extension); }

    void choose(const QString& text)
    {
        driver().tap(text);
        driver().settle();
    }

    /// Waits for an alert and answers it.
    void answer(const QString& title, const QString& button = localized("OK"))
    {
        ASSERT_TRUE(driver().waitUntil([&] { return driver().find(title) && driver().find(button); }))
            << title.toStdString();
        driver().settle();
        choose(button);
    }

    ScriptedComposer* _composer;
    std::optional<Support::Application> _app;
    Studio::Project _project;
};

TEST_F(Share, TheMovieGoesToTheCameraRollAndIntoTheLibrary)
{
    start();
    Studio::Append(_project, _app->studio().AddPhoto("photo.jpg"), 600);
    driver().saveScreenshot("share-page");
    choose(localized("CAMERAROLL"));
    driver().tap(localized("MEDIUM"));
    ASSERT_TRUE(driver().waitUntil([&] { return isRunning() && Platform::IsIdleTimerDisabled(); }));
    ASSERT_TRUE(driver().waitUntil([&] { return driver().find(localized("SHARECOMPLETE")); }));
    EXPECT_FALSE(driver().find(localized("EXPORTTITLE"))) << "the progress panel goes before the alert comes";
    driver().settle();
    driver().saveScreenshot("share-done");
    EXPECT_FALSE(shows(localized("EXPORT_MISSING_MEND"))) << "nothing is missing";
    answer(localized("SHARECOMPLETE"));
    EXPECT_FALSE(isRunning());
    EXPECT_FALSE(Platform::IsIdleTimerDisabled()) << "the screen may sleep again";

    EXPECT_THAT(Support::ProbeEntries(output(".mov"), "stream=width,height"), HasSubstr("960,540"));
    EXPECT_EQ(Support::DecodeFrames(output(".mov")).size(), 60u);
    EXPECT_TRUE(driver().waitUntil([] {
        return LibraryModel::GetAssetLibrary()->GetAssetForGroupCount(LibraryModel::atVideo, "Album", "Camera Roll")
               == 1;
    }));
}

// As when the library finds that the media changed while the movie is made.
TEST_F(Share, AnAlertWaitsUntilTheProgressPanelHasGone)
{
    start();
    Studio::Append(_project, _app->studio().AddPhoto("photo.jpg"), 20 * 600);
    choose(localized("CAMERAROLL"));
    driver().tap(localized("MEDIUM"));
    ASSERT_TRUE(driver().waitUntil([&] { return shows(localized("EXPORTTITLE")); }));
    UI::Alert::show(localized("MEDIACHANGED"), localized("MEDIACHANGED_DESCRIPTION"),
                    {localized("NO"), localized("YES")});
    driver().settle();
    EXPECT_FALSE(driver().find(localized("MEDIACHANGED")));
    ASSERT_TRUE(driver().waitUntil([&] { return driver().find(localized("MEDIACHANGED")); }));
    EXPECT_FALSE(shows(localized("EXPORTTITLE")));
    driver().settle();
    driver().saveScreenshot("share-waited");
    EXPECT_FALSE(driver().find(localized("SHARECOMPLETE"))) << "one alert at a time";
    choose(localized("NO"));
    answer(localized("SHARECOMPLETE"));
    EXPECT_FALSE(isRunning());
}

TEST_F(Share, AFailingExportIsTriedFourTimesAndReportedOnce)
{
    start();
    Studio::Append(_project, _app->studio().AddVideo("lost.mp4", 1));
    const std::string source = _app->studio().Files().Path("lost.mp4");
    const std::string movie = Base::ReadFile(source).value();
    _app->studio().Files().Write("lost.mp4", "no longer a movie");
    Readings attempts(source);

    choose(localized("CAMERAROLL"));
    driver().tap(localized("LOW"));
    answer(localized("ERROR"));
    EXPECT_EQ(attempts.count(), 4);
    EXPECT_FALSE(isRunning());
    EXPECT_FALSE(PI_Paths_FileExists(output(".mov")));

    // The source comes back after the third failure.
    _composer->result = Platform::MailResult::Sent;
    choose(localized("EMAIL"));
    driver().tap(localized("LOW"));
    bool isRestored = false;
    ASSERT_TRUE(driver().waitUntil([&] {
        if (!isRestored && attempts.count() == 4 + 3)
            isRestored = !_app->studio().Files().Write("lost.mp4", movie).empty();
        return driver().find(localized("SHARECOMPLETE")) || driver().find(localized("ERROR"));
    }));
    answer(localized("SHARECOMPLETE"));
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(_composer->mails.size(), 1u);
    EXPECT_EQ(Support::DecodeFrames(output(".mov")).size(), 60u);
}

TEST_F(Share, AMovieWithMissingClipsSaysWhatStandsInForThem)
{
    start();
    Studio::Append(_project, _app->studio().AddVideo("gone.mp4", 1))->GetMedia(0)->SetIsMissing(true);
    choose(localized("CAMERAROLL"));
    driver().tap(localized("LOW"));
    ASSERT_TRUE(driver().waitUntil([&] { return driver().find(localized("SHARECOMPLETE")); }));
    EXPECT_TRUE(shows(localized("EXPORT_MISSING_CLIP")));
    EXPECT_TRUE(shows(localized("EXPORT_MISSING_MEND")));
    driver().settle();
    driver().saveScreenshot("share-done-missing");
    answer(localized("SHARECOMPLETE"));
    EXPECT_EQ(Support::DecodeFrames(output(".mov")).size(), 60u);

    // A mail program that has the movie ends the run without an alert, but for this one.
    Studio::Place(_project, _app->studio().AddSong("song.m4a", 1), 0)->GetMedia(0)->SetIsMissing(true);
    choose(localized("EMAIL"));
    driver().tap(localized("LOW"));
    ASSERT_TRUE(driver().waitUntil([&] { return driver().find(localized("EXPORT_MISSING_TITLE")); }));
    EXPECT_TRUE(shows(localized("EXPORT_MISSING_SOUND")));
    EXPECT_TRUE(shows(localized("EXPORT_MISSING_MENDS")));
    answer(localized("EXPORT_MISSING_TITLE"));
    EXPECT_FALSE(isRunning());
}

TEST_F(Share, ACancelledRunDeliversNothing)
{
    start({}, true);
    cancelInEachPhase([&] {
        choose(localized("EMAIL"));
        driver().tap(localized("HIGH"));
    });
    EXPECT_TRUE(_composer->mails.empty());
    EXPECT_EQ(Base::ListFolder(PI_Paths_GetDocumentsPath()), std::vector<std::string>{"Projects"});
}

TEST_F(Share, AnExportThatDoesNotFinishLeavesTheOlderMovie)
{
    start({}, true);
    Studio::Append(_project, _app->studio().AddVideo("lost.mp4", 1));
    const auto exportAt = [&](const char* quality, const char* alert) {
        choose(localized("CAMERAROLL"));
        driver().tap(localized(quality));
        answer(localized(alert));
        EXPECT_FALSE(isRunning());
    };
    exportAt("LOW", "SHARECOMPLETE");
    const std::optional<std::string> older = Base::ReadFile(output(".mov"));
    ASSERT_TRUE(older);

    // Every attempt of the run fails.
    const std::string movie = Base::ReadFile(_app->studio().Files().Path("lost.mp4")).value();
    _app->studio().Files().Write("lost.mp4", "no longer a movie");
    exportAt("LOW", "ERROR");
    EXPECT_TRUE(Base::ReadFile(output(".mov")) == older) << "the older movie stays as it was";

    // A run that finishes replaces it.
    _app->studio().Files().Write("lost.mp4", movie);
    exportAt("MEDIUM", "SHARECOMPLETE");
    EXPECT_THAT(Support::ProbeEntries(output(".mov"), "stream=width,height"), HasSubstr("960,540"));
    const std::optional<std::string> newer = Base::ReadFile(output(".mov"));

    cancelInEachPhase([&] {
        choose(localized("CAMERAROLL"));
        driver().tap(localized("HIGH"));
    });
    EXPECT_TRUE(Base::ReadFile(output(".mov")) == newer) << "the older movie stays as it was";
}

TEST_F(Share, MailIsCalledSentOnlyWhenThatIsKnown)
{
    start();
    using enum Platform::MailResult;
    for (const auto& [result, alert] : {std::pair{HandedOver, ""}, {Sent, "SHARECOMPLETE"}, {Failed, "ERROR"}}) {
        _composer->result = result;
        choose(localized("EMAIL"));
        driver().tap(localized("LOW"));
        if (*alert)
            answer(localized(alert));
        ASSERT_TRUE(driver().waitUntil([&] { return !isRunning(); }));
        EXPECT_EQ(_composer->mails.back().subject, "Tom & <Jo>");
        EXPECT_EQ(_composer->mails.back().attachmentPath.toStdString(), output(".mov"));
    }
}

TEST_F(Share, TheArchiveStaysInDocumentsOrGoesToTheSyncedFolder)
{
    const Support::TemporaryFolder synced;
    start([&](auto&) {
        Base::UserDefaults::Standard().Set("syncedFolder", synced.Path());
        Base::UserDefaults::Standard().Set("syncedFolderLink", "https://cloud.invalid/me");
    });
    choose(localized("ZENTAVO"));
    driver().tap(localized("EXPORT_ITUNES"));
    answer(localized("EXPORT_SUCCESS"));
    EXPECT_TRUE(PI_Paths_FileExists(output(".zprj")));

    choose(localized("ZENTAVO"));
    driver().tap(localized("EXPORT_ICLOUD"));
    const char* link = "https://cloud.invalid/me/Tom%20%26%20%3CJo%3E.zprj";
    ASSERT_TRUE(driver().waitUntil([&] { return driver().find(localized("EXPORT_EMAILINSTRUCTIONS")); }));
    EXPECT_TRUE(shows(link));
    answer(localized("EXPORT_SUCCESS"), localized("EXPORT_EMAILINSTRUCTIONS"));
    EXPECT_FALSE(isRunning() || PI_Paths_FileExists(output(".zprj")));
    EXPECT_TRUE(PI_Paths_FileExists(synced.Path("Tom & <Jo>.zprj")));
    EXPECT_THAT(_composer->mails.at(0).htmlBody.toStdString(),
                testing::AllOf(HasSubstr("Tom &amp; &lt;Jo&gt;"), HasSubstr(link)));
}

TEST_F(Share, ThePageHasARowForEachProvider)
{
    std::optional<Support::LocalUploadService> service;
    start([&](auto&) {
        service.emplace();
        service->serviceReplies["GetProviderList"] =
            Support::LocalUploadService::SoapReply("GetProviderList", "<Providers/>");
    });
    ASSERT_TRUE(driver().waitUntil([] { return globals().publishingProviderList()->count() == 0; }));
    globals().showExport(false);
    driver().settle();
    globals().showExport(true);
    driver().settle();

    EXPECT_EQ(rowCount(), 3);
    for (const char* row : {"CAMERAROLL", "EMAIL", "ZENTAVO"})
        EXPECT_TRUE(driver().find(localized(row))) << row;
}

TEST_F(Share, AnArchiveStoppedBeforeItsSecondMediaEndsQuietly)
{
    start();
    Studio& studio = _app->studio();
    const auto project = studio.NewProject("Two cuts");
    Studio::Append(project, studio.AddVideo("first.mp4", 1));
    Studio::Append(project, studio.AddVideo("second.mp4", 1));
    show(project);

    // The first source becomes a pipe that the test holds open, and writes nothing into: the writer opens it at once,
    // and its copy of the first media waits until the test lets go. Then it ends with nothing, an empty media file.
    const std::string first = studio.Files().Path("first.mp4");
    const std::string movie = Base::ReadFile(first).value();
    ASSERT_EQ(unlink(first.c_str()), 0);
    ASSERT_EQ(mkfifo(first.c_str(), 0600), 0);
    int hold = open(first.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(hold, 0);
    const std::string earlier = PI_Paths_BuildDocPath("Two cuts.zprj");
    ASSERT_TRUE(Base::WriteFileAtomically(earlier, "an archive of an earlier export"));

    choose(localized("ZENTAVO"));
    driver().tap(localized("OK"));
    ASSERT_TRUE(driver().waitUntil([&] { return shows(localized("EXPORT_WRITEMEDIA")) && shows("first.mp4"); }));
    cancel();
    close(std::exchange(hold, -1));
    EXPECT_TRUE(driver().waitUntil([&] { return !isRunning(); }));
    unlink(first.c_str());
    studio.Files().Write("first.mp4", movie);

    driver().settle();
    EXPECT_FALSE(driver().find(localized("ERROR")) || driver().find(localized("EXPORT_SUCCESS")));
    EXPECT_THAT(Base::ListFolder(PI_Paths_GetDocumentsPath()),
                testing::UnorderedElementsAre("Projects", "Two cuts.zprj"));
    EXPECT_EQ(Base::ReadFile(earlier), "an archive of an earlier export") << "a run that did not end keeps the last";
}

TEST_F(Share, AnArchiveThatCannotBeCreatedIsReported)
{
    start();
    const Unwritable documents(PI_Paths_GetDocumentsPath());
    if (!documents.holds())
        GTEST_SKIP() << "this file system lets the superuser write into any folder";

    choose(localized("ZENTAVO"));
    driver().tap(localized("OK"));
    ASSERT_TRUE(driver().waitUntil([&] { return driver().find(localized("ERROR")); }));
    EXPECT_TRUE(shows(localized("EXPORT_FAILURE")));
    answer(localized("ERROR"));
    EXPECT_FALSE(isRunning() || PI_Paths_FileExists(output(".zprj")));
}

TEST_F(Share, AProviderSaysWhenThereIsNoUploadService)
{
    start();
    EXPECT_EQ(rowCount(), 5);
    EXPECT_TRUE(driver().find("Facebook"));
    choose("YouTube");
    EXPECT_TRUE(driver().find(localized("NO_UPLOAD_SERVICE")));
}

/// Through the real web engine, which brings an allocator of its own that no sanitizer can follow.
class Upload : public Share {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "the web engine does not run under a sanitizer";
#endif
        start([this](auto&) { _service.emplace(); }, true);
        ASSERT_TRUE(driver().waitUntil(
            [] { return globals().publishingProviderList()->providerForName("YouTube")->provId == 11; }));
        _service->choices["format"] = "360p";
        _service->pageConfirmsItself = true;
    }
    void TearDown() override
    {
        _service.reset();
    }

    const QString kTooLong = localized("UPLOAD_PROJECT_TOOLONG_WARN_CAPTION");
    std::optional<Support::LocalUploadService> _service;
};

TEST_F(Upload, GoesFromTheSetupPageToTheProviderAndCanBeRetried)
{
    _service->maxMinutes = 0;
    _service->uploadReplies.push_back({500});
    driver().tap("YouTube");
    answer(localized("UPLOAD_PROJECT_TOOLONG_WARN_CAPTION"), "YES");
    answer(localized("UPLOAD_FAILED"), localized("YES"));
    answer(localized("SHARECOMPLETE"));

    EXPECT_EQ(_service->Uploads().size(), 2u);
    EXPECT_FALSE(isRunning() || PI_Paths_FileExists(output(".mov")));

    // "360p" on the setup page: the smallest preset, whose box leaves 640 x 360 of the composition.
    const std::string& body = _service->Uploads().back().body;
    const Support::TemporaryFolder received;
    const std::string movie = received.Write("movie.mov", body.substr(body.find("ftyp") - 4));
    EXPECT_THAT(Support::ProbeEntries(movie, "stream=width,height"), HasSubstr("640,360"));
}

TEST_F(Upload, OnlyAProjectLongerThanTheLimitIsWarnedOf)
{
    _service->maxMinutes = 1;
    const auto photo = _app->studio().AddPhoto("photo.jpg");
    Studio::Append(_project, photo, 59 * 600);
    ASSERT_EQ(TimelineModel::TimeUtilities::TimeToSeconds(_project->GetTimelineDuration()), 60);

    driver().tap("YouTube");
    ASSERT_TRUE(driver().waitUntil([&] { return isRunning() || driver().find(kTooLong); }));
    EXPECT_FALSE(driver().find(kTooLong));
    cancel();

    Studio::Append(_project, photo, 20); // a frame
    ASSERT_GT(TimelineModel::TimeUtilities::TimeToSeconds(_project->GetTimelineDuration()), 60);
    driver().tap("YouTube");
    answer(kTooLong, "NO");
    EXPECT_FALSE(isRunning());
    EXPECT_TRUE(_service->Uploads().empty());
}

TEST_F(Upload, ACancelledUploadDeliversNothing)
{
    cancelInEachPhase([&] { driver().tap("YouTube"); });
    EXPECT_TRUE(_service->Uploads().empty());
}

TEST_F(Upload, ASetupThatFailsOrIsLeftReleasesItsTransaction)
{
    const auto releases = [&] { return _service->Calls("ReleaseClientToken").size(); };

    // Choices without the provider's token: back to the table, without a word.
    _service->choices["authToken"] = "";
    driver().tap("YouTube");
    ASSERT_TRUE(driver().waitUntil([&] { return releases() == 1; }));
    driver().settle();
    EXPECT_FALSE(isRunning() || driver().find(localized("CANTSHARE")));

    // Left on the setup page, once it has come up in place of the table.
    _service->pageConfirmsItself = false;
    driver().tap("YouTube");
    ASSERT_TRUE(driver().waitUntil([&] { return _service->SetupPages().size() == 2 && !driver().find("YouTube"); }));
    driver().settle();
    driver().tap("returnButton");
    EXPECT_TRUE(driver().waitUntil([&] { return releases() == 2; }));
    driver().settle();

    // A setup page that cannot be reached.
    const std::string unreachable = Support::LocalHttpServer::RefusedUrl() + "setup";
    _service->serviceReplies["GetProviderList"] = Support::LocalUploadService::SoapReply(
        "GetProviderList", "<L><Provider><ID>11</ID><Name>YouTube</Name><URL>" + unreachable + "</URL></Provider></L>");
    globals().updatePublishingProviderList();
    ASSERT_TRUE(driver().waitUntil(
        [&] { return globals().publishingProviderList()->providerForName("YouTube")->url == unreachable; }));
    driver().tap("YouTube");
    answer(localized("CANTSHARE"));
    EXPECT_TRUE(driver().waitUntil([&] { return releases() == 3; }));
    EXPECT_TRUE(_service->Uploads().empty());
}

TEST_F(Upload, AForeignLinkGoesToTheBrowser)
{
    LinkCatcher browser;
    QDesktopServices::setUrlHandler("https", &browser, "open");
    _service->pageConfirmsItself = false;
    _service->pageFollowsLink = "foreign";

    driver().tap("YouTube");
    EXPECT_TRUE(driver().waitUntil([&] { return !browser.links.empty(); }));
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(browser.links, QList<QUrl>{QUrl(Support::LocalUploadService::foreignLink)});
    driver().settle();
    EXPECT_FALSE(driver().find(localized("CANTSHARE")) || isRunning());
}

TEST_F(Upload, TheLoginTakesOnlyTheAnswerToItsOwnQuestion)
{
    bool echoesState = false;
    const Support::LocalHttpServer network([&](const auto& request) {
        const std::string state = echoesState ? request.QueryValue("state") : "forged";
        return Support::LocalHttpServer::Reply{
            302, "", {{"Location", request.QueryValue("redirect_uri") + "#access_token=secret-77&state=" + state}}};
    });
    _service->Configure("FacebookLoginURL", network.Url("/login"));

    driver().tap("Facebook");
    answer(localized("CANTSHARE"));

    echoesState = true;
    driver().tap("Facebook");
    answer(localized("SHARECOMPLETE"));
    EXPECT_EQ(network.Requests().front().QueryValue("scope"), "publish_stream");
    EXPECT_THAT(_service->Uploads().at(0).body, HasSubstr("secret-77"));
    EXPECT_TRUE(Base::UserDefaults::Standard().Get("FBAuthToken").IsNull());
}

TEST_F(Upload, SwitchingTheUserLogsInAgainForANewTransaction)
{
    int logins = 0;
    const Support::LocalHttpServer network([&](const auto& request) {
        if (++logins == 2) {
            _service->pageFollowsLink.clear();
            _service->pageConfirmsItself = true;
        }
        const std::string answer = "#access_token=login-" + std::to_string(logins) + "&state=";
        return Support::LocalHttpServer::Reply{
            302, "", {{"Location", request.QueryValue("redirect_uri") + answer + request.QueryValue("state")}}};
    });
    _service->Configure("FacebookLoginURL", network.Url("/login"));
    _service->pageConfirmsItself = false;
    _service->pageFollowsLink = "switchuser";

    driver().tap("Facebook");
    answer(localized("SHARECOMPLETE"));
    ASSERT_EQ(network.Requests().size(), 2u);
    EXPECT_EQ(network.Requests()[0].QueryValue("auth_type"), "");
    EXPECT_EQ(network.Requests()[1].QueryValue("auth_type"), "reauthenticate");

    const std::string firstToken = _service->SetupPages().at(0).QueryValue("clienttoken");
    ASSERT_FALSE(firstToken.empty());
    EXPECT_THAT(_service->Calls("ReleaseClientToken").at(0).body, HasSubstr(firstToken));
    EXPECT_THAT(_service->Uploads().at(0).body,
                testing::AllOf(HasSubstr("\r\nlogin-2\r\n"), testing::Not(HasSubstr("login-1"))));
}

} // namespace

#include "ShareTest.moc"
