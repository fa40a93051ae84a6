#include "ovalink/UploadManager.h"

#include "CapturedLog.h"
#include "base/URL.h"
#include "ovalink/UploadManagerFacebook.h"
#include "ovalink/UploadManagerYouTube.h"
#include "support/TemporaryContainer.h"
#include "support/Waiting.h"
#include "support/net/LocalUploadService.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace {

using Support::LocalUploadService;
using namespace testing;

const std::string awkwardTitle = "A&B <1> #2";
const std::string trailer = "\r\n--9cac51f69c4a83e--\r\n";

/// Drives a manager as the share page and the export do.
class Upload : public Test, public UploadManagerDelegate {
protected:
    void didSetupUpload(UploadManager&, bool, const std::string& url) override { setupUrl = url; }
    void didGetMetadata(UploadManager&, bool, const std::optional<OLError>& error) override { Record(error); }
    void didFinishUpload(UploadManager&, bool, const std::optional<OLError>& error) override { Record(error); }
    void uploadStatus(UploadManager&, const UploadStatus& status) override
    {
        EXPECT_GT(status.UMUploadBytesWritten, progress.UMUploadBytesWritten);
        progress = status;
        if (onProgress)
            onProgress();
    }

    void Choose(const std::string& name)
    {
        const OLProvider provider{.name = name, .url = service.pageServer.Url("/setup")};
        manager = UploadManager::uploadManagerForProvider(std::make_shared<OLProvider>(provider));
        manager->setDelegate(this);
        manager->preloadLastMetadata();
    }

    /// Opens the setup page and fetches the metadata. This and `Send` answer the error's code, or 0.
    int Prepare()
    {
        bool loaded = false;
        manager->setupUploadTransaction();
        Platform::HttpRequest page;
        page.url = setupUrl;
        Platform::HttpConnection::Start(page, {[&](const auto&) { loaded = true; }, nullptr});
        EXPECT_TRUE(Support::WaitUntil([&] { return loaded; }));
        return Await([&] { manager->getUploadMetadata(); });
    }

    int Send()
    {
        progress = {};
        return Await([&] { manager->startUploadFile(Base::PathToFileURL(moviePath)); });
    }

    bool AwaitRelease(size_t count = 1)
    {
        return Support::WaitUntil([&] { return service.Calls("ReleaseClientToken").size() == count; });
    }

    void ServeMetadata(const std::string& sections)
    {
        service.serviceReplies["GetClientMetadata"] = LocalUploadService::SoapReply(
            "GetClientMetadata",
            "<M xmlns:m='urn:m'><Upload><AuthenticationToken>T0KEN</AuthenticationToken></Upload>" + sections + "</M>");
    }

    Support::TemporaryContainer container;
    LocalUploadService service;
    const std::string movie = MovieBytes();
    const std::string moviePath = container.Write("My Trip.MOV", movie);
    std::shared_ptr<UploadManager> manager;
    std::string setupUrl;
    UploadStatus progress;
    std::function<void()> onProgress;
    std::function<void()> onOutcome;
    std::optional<OLError> lastError;

private:
    static std::string MovieBytes()
    {
        std::string bytes(200'003, 0);
        std::ranges::generate(bytes, [index = 0]() mutable { return static_cast<char>(index++ % 251); });
        return bytes;
    }

    void Record(const std::optional<OLError>& error)
    {
        lastError = error;
        ++_outcomes;
        if (onOutcome)
            onOutcome();
    }

    int Await(const std::function<void()>& start)
    {
        _outcomes = 0;
        start();
        EXPECT_TRUE(Support::WaitUntil([&] {
            Support::RunMainQueue();
            return _outcomes > 0;
        }));
        Support::RunMainQueue();
        EXPECT_EQ(_outcomes, 1);
        return lastError ? lastError->code : 0;
    }

    int _outcomes = 0;
};

TEST_F(Upload, TheSetupUrlHoldsEveryValueEscapedAndInOrder)
{
    EXPECT_FALSE(UploadManager::uploadManagerForProvider(std::make_shared<OLProvider>(OLProvider{.name = "Clips"})));
    Choose("yOuTuBe");
    manager->setUploadTitle(awkwardTitle);
    manager->setUploadDescription("1+1");
    manager->setFormatList({"360p", "720p"});
    manager->setUploadFormatDescription("720p");
    manager->setUploadPrivacy("private");
    manager->setAuthToken("a|b=");
    ASSERT_TRUE(manager->setupUploadTransaction());

    const std::string token = *manager->transactionToken();
    EXPECT_THAT(token, MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));
    EXPECT_EQ(setupUrl, service.pageServer.Url("/setup?productId=1&locale=en-US&clienttoken=") + token
                            + "&title=A%26B%20%3C1%3E%20%232&description=1%2B1&formatlist=360p+720p&format=720p"
                              "&privacy=private&authToken=a%7Cb%3D");
}

TEST_F(Upload, TheVideoSiteGetsTheEntryAndTheMovie)
{
    Choose("YouTube");
    manager->setUploadTitle(awkwardTitle);
    ASSERT_EQ(Prepare(), 0);
    EXPECT_EQ(manager->uploadTitle(), awkwardTitle);
    const std::string token = *manager->transactionToken();
    ASSERT_EQ(Send(), 0);

    const std::string prefix =
        "--9cac51f69c4a83e\r\nContent-Type: application/atom+xml; charset=UTF-8\r\n\r\n<?xml version=\"1.0\"?>\r\n"
        "<entry xmlns=\"http://www.w3.org/2005/Atom\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
        "xmlns:yt=\"http://gdata.youtube.com/schemas/2007\">\r\n<media:group>\r\n"
        "<media:title type=\"plain\">A&amp;B &lt;1&gt; #2</media:title>\r\n"
        "<media:description type=\"plain\"></media:description>\r\n<yt:incomplete/>\r\n</media:group>\r\n</entry>\r\n"
        "--9cac51f69c4a83e\r\nContent-Type: video/quicktime\r\nContent-Transfer-Encoding: binary\r\n\r\n";
    const auto upload = service.Uploads().at(0);
    EXPECT_EQ(upload.method + " " + upload.path, "POST /feeds/api/users/default/uploads");
    EXPECT_EQ(upload.body.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(upload.body == prefix + movie + trailer);
    EXPECT_THAT(upload.headers, IsSupersetOf(std::map<std::string, std::string>{
                                    {"authorization", "GoogleLogin auth=issued-token-8843"},
                                    {"gdata-version", "2"},
                                    {"x-gdata-key", "key=developer-key-5521"},
                                    {"slug", "My%20Trip.MOV"},
                                    {"content-type", "multipart/related; boundary=\"9cac51f69c4a83e\""},
                                    {"content-length", std::to_string(upload.body.size())},
                                    {"connection", "close"},
                                }));
    EXPECT_THAT(upload.headers, Not(Contains(Key(AnyOf("expect", "transfer-encoding")))));
    EXPECT_EQ(progress.UMUploadBytesWritten, upload.body.size());
    EXPECT_EQ(progress.UMUploadTotalBytes, upload.body.size());

    ASSERT_TRUE(AwaitRelease());
    EXPECT_THAT(service.Calls("ReleaseClientToken")[0].body, HasSubstr("\n<ClientToken>" + token + "</ClientToken>\n"));
}

TEST_F(Upload, TheSocialNetworkGetsTheFormAndTheMovie)
{
    Choose("Facebook");
    manager->setAuthToken("login|token");
    manager->setUploadTitle("Été & co");
    service.choices["privacy"] = "friends";
    ASSERT_EQ(Prepare(), 0);
    ASSERT_EQ(Send(), 0);

    const std::string part = "--9cac51f69c4a83e\r\nContent-Disposition: form-data; ";
    const std::string prefix = part + "name=\"method\"\r\n\r\nvideo.upload\r\n" + part
                               + "name=\"access_token\"\r\n\r\nlogin|token\r\n" + part
                               + "name=\"title\"\r\n\r\nÉté & co\r\n" + part + "name=\"privacy\"\r\n\r\nfriends\r\n"
                               + part + "filename=\"My%20Trip.MOV\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    const auto upload = service.Uploads().at(0);
    EXPECT_EQ(upload.path, "/restserver.php");
    EXPECT_EQ(upload.body.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(upload.body == prefix + movie + trailer);
    EXPECT_EQ(upload.headers.at("user-agent"), "Veskor Ovalink/iOS/1.0");
    EXPECT_EQ(upload.headers.at("content-type"), "multipart/form-data; boundary=9cac51f69c4a83e");
    EXPECT_TRUE(AwaitRelease());

    EXPECT_EQ(UploadManagerFacebook::escapedParamValueString("!*'();:@&=+$,/?%#[] é-_.~"),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20%C3%A9-_.~");
}

TEST_F(Upload, MetadataSetsTheLimitsAndIsRememberedPerProvider)
{
    Choose("YouTube");
    service.choices = {{"format", "360p"}, {"privacy", "private"}};
    service.maxKilobytes = 5'000'000'000;
    service.maxMinutes.reset();
    ASSERT_EQ(Prepare(), 0);
    EXPECT_EQ(manager->maxFileSize(), 5'000'000'000 * 1024);
    EXPECT_FALSE(manager->maxFileLengthInMinutes());

    service.choices = {{"format", ""}, {"privacy", ""}};
    ASSERT_EQ(Prepare(), 0);
    Choose("YouTube");
    EXPECT_THAT(manager->getMetadataRequestParameters(),
                ElementsAre(Pair("format", "360p"), Pair("privacy", "private")));
    Choose("Facebook");
    EXPECT_THAT(manager->getMetadataRequestParameters(), IsEmpty());
}

TEST_F(Upload, FormattedMetadataTakesTheEntrysPlaceWhetherEscapedOrNot)
{
    const std::pair<std::string, std::string> cases[] = {
        {" <e><m:t>1 &lt; 2</m:t></e>", "<e xmlns:m=\"urn:m\"><m:t>1 &lt; 2</m:t></e>"},
        {"&lt;e&gt;É &amp;amp; B&lt;/e&gt;", "<e>É &amp; B</e>"},
    };
    for (const auto& [sent, expected] : cases) {
        Choose("YouTube");
        ServeMetadata("<FormattedMetadata>" + sent + "</FormattedMetadata>");
        ASSERT_EQ(Prepare(), 0);
        ASSERT_EQ(Send(), 0);
        EXPECT_THAT(service.Uploads().back().body.substr(0, 300), HasSubstr("\"1.0\"?>\r\n" + expected + "\r\n--"));
    }
}

TEST_F(Upload, ARefusalGivesTheProvidersReasonAndARetrySucceeds)
{
    const std::string errors = "<errors><error><code>quota</code><location type='xpath'>title</location></error>"
                               "<error><internalReason>Full</internalReason></error></errors>";
    const std::tuple<const char*, LocalUploadService::Reply, std::optional<std::string>> cases[] = {
        {"YouTube", {403, errors}, "Code: quota\nLocation (xpath): title\nReason: Full\n"},
        {"YouTube", {302, "moved", {{"Location", service.pageServer.Url("/setup")}}}, std::nullopt},
        {"Facebook", {200, R"({"error": {"message": "Too long"}})"}, "Too long"},
        {"Facebook", {500, R"({"error": {"message": 5}})"}, std::nullopt},
    };
    for (const auto& [provider, reply, reason] : cases) {
        Choose(provider);
        ASSERT_EQ(Prepare(), 0);
        service.uploadReplies = {reply, {LocalUploadService::Reply::hangUp}};
        ASSERT_EQ(Send(), OLErrorUploadFailed);
        EXPECT_THAT(lastError->localizedDescription, HasSubstr(": (" + std::to_string(reply.status) + ") "));
        EXPECT_EQ(lastError->localizedFailureReason, reason);
        EXPECT_EQ(Send(), Platform::HttpFailure::connectionLost);
        EXPECT_EQ(Send(), 0);
    }
}

TEST_F(Upload, NothingIsSentWithoutATokenOrWithUnsafeValues)
{
    Choose("Facebook");
    EXPECT_EQ(Send(), OLErrorNotLoggedIn);
    manager->setAuthToken("token");
    manager->setUploadDescription("\r\n--9cac51f69c4a83e\r\n");
    EXPECT_EQ(Send(), OLErrorInvalidMetadata);

    Choose("YouTube");
    manager->setAuthToken("token\r\nInjected: 1");
    EXPECT_EQ(Send(), OLErrorInvalidMetadata);

    LocalUploadService::Configure("YouTubeUploadHost", "");
    Choose("YouTube");
    manager->setAuthToken("token");
    EXPECT_EQ(Send(), OLErrorCannotConnectToWebService);
    EXPECT_EQ(service.secureServer.ConnectionCount(), 0);

    service.choices["authToken"] = "";
    EXPECT_EQ(Prepare(), OLErrorInvalidMetadata);
    EXPECT_FALSE(manager->authToken());
}

TEST_F(Upload, AMovieThatIsMissingOrChangesItsLengthFails)
{
    Choose("YouTube");
    manager->setAuthToken("token");
    for (const size_t newSize : {100'000, 100'001}) {
        onProgress = [&] { std::filesystem::resize_file(moviePath, newSize); };
        EXPECT_EQ(Send(), OLErrorUploadFailed) << newSize;
    }
    std::filesystem::remove(moviePath);
    EXPECT_EQ(Send(), OLErrorUploadFailed);
    EXPECT_THAT(service.Uploads(), IsEmpty());
}

TEST_F(Upload, StaysJustAheadOfTheNetworkAndCanBeCancelled)
{
    // The lead is whatever the sockets hold, a few megabytes; a client that buffered would be the whole movie ahead.
    constexpr uint64_t megabyte = 1 << 20;
    std::filesystem::resize_file(moviePath, 5000 * megabyte);
    service.secureServer.DiscardBodies();
    Choose("YouTube");
    manager->setAuthToken("token");
    onProgress = [&] {
        if (service.secureServer.BodyBytesReceived() > 2 * megabyte || progress.UMUploadBytesWritten > 64 * megabyte)
            manager->cancelUpload();
    };

    EXPECT_EQ(Send(), OLErrorUserCancelled);
    EXPECT_LT(progress.UMUploadBytesWritten, 64 * megabyte);
    EXPECT_GT(progress.UMUploadTotalBytes, 5000 * megabyte);
    EXPECT_FALSE(manager->isSending());
}

TEST_F(Upload, TheManagerMayBeDroppedAtAnyTimeAndItsTokenIsStillReleased)
{
    Choose("YouTube");
    manager->setupUploadTransaction();
    ASSERT_TRUE(manager->getUploadMetadata());
    ASSERT_TRUE(manager->releaseUploadTransaction());
    Choose("YouTube");
    ASSERT_TRUE(AwaitRelease());

    ASSERT_EQ(Prepare(), 0);
    onOutcome = [&] { manager.reset(); };
    EXPECT_EQ(Send(), 0);
    ASSERT_TRUE(AwaitRelease(2));

    Choose("Facebook");
    manager->setAuthToken("token");
    progress = {};
    onProgress = onOutcome;
    ASSERT_TRUE(manager->startUploadFile(Base::PathToFileURL(moviePath)));
    EXPECT_TRUE(Support::WaitUntil([&] { return !manager; }));
    Support::RunMainQueue();
}

TEST_F(Upload, TheLogHoldsNoSecret)
{
    for (const char* provider : {"YouTube", "Facebook"}) {
        CapturedLog().clear();
        Choose(provider);
        ASSERT_EQ(Prepare(), 0);
        const std::string token = *manager->transactionToken();
        service.serviceReplies["ReleaseClientToken"] = LocalUploadService::SoapReply("ReleaseClientToken", token);
        service.uploadReplies = {{401, R"({"error": {"message": "issued-token-8843 has expired"}})"}};
        ASSERT_EQ(Send(), OLErrorUploadFailed);
        ASSERT_TRUE(
            Support::WaitUntil([] { return CapturedLog().find("Client token released") != std::string::npos; }));

        EXPECT_THAT(CapturedLog(),
                    AllOf(HasSubstr("<Password>"), HasSubstr("<VideoLength>"), HasSubstr("HTTP Headers")));
        for (const char* secret : {"QW516", token.c_str(), service.issuedToken, service.developerKey})
            EXPECT_THAT(CapturedLog() + lastError->localizedFailureReason.value_or(""), Not(HasSubstr(secret)));
    }
}

TEST(UploadManagerYouTube, ReadsALoginAndWritesAFullEntry)
{
    const auto manager = std::make_shared<UploadManagerYouTube>(nullptr);
    EXPECT_FALSE(manager->parseLoginResponse("Auth=no line end"));
    EXPECT_TRUE(manager->parseLoginResponse("SID=1\nauth=abc\nYouTubeUser=ann\n"));
    EXPECT_EQ(manager->authToken(), "abc");
    EXPECT_EQ(manager->userId(), "ann");

    const auto entry = [](auto access) {
        return UploadManagerYouTube::getFileMetadataWithTitle("t", "d", "c", "k", access);
    };
    EXPECT_THAT(entry(UploadManagerYouTube::accessPrivate),
                EndsWith("k</media:keywords>\r\n<yt:private/>\r\n</media:group>\r\n</entry>\r\n"));
    EXPECT_THAT(
        entry(UploadManagerYouTube::accessUnlisted),
        EndsWith("</media:group>\r\n<yt:accessControl action=\"list\" permission=\"denied\"/>\r\n</entry>\r\n"));
}

} // namespace
