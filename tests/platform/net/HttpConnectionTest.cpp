#include "platform/net/HttpConnection.h"
#include "platform/net/SecureAddress.h"

#include "support/Waiting.h"
#include "support/net/LocalHttpServer.h"

#include <gmock/gmock.h>

namespace Platform {
namespace {

using Support::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

LocalHttpServer::Handler Always(const Reply& reply)
{
    return [reply](const auto&) { return reply; };
}

struct Outcome {
    std::optional<HttpResponse> response;
    std::optional<HttpFailure::Code> failure;
};

Outcome Post(const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(100))
{
    Outcome outcome;
    HttpConnection::Start({"POST", url, {{"Authorization", "secret"}}, "body", nullptr, timeout},
                          {[&](const HttpResponse& response) { outcome.response = response; },
                           [&](const HttpFailure& failure) { outcome.failure = failure.code; }});
    EXPECT_TRUE(Support::WaitUntil([&] { return outcome.response || outcome.failure; }));
    return outcome;
}

TEST(HttpConnection, AnyStatusIsAnAnswerAndNoRedirectIsFollowed)
{
    LocalHttpServer elsewhere(Always({}));
    for (const int status : {200, 302, 307, 400, 401, 403, 500}) {
        LocalHttpServer server(Always({status, "why", {{"Location", elsewhere.Url()}, {"WWW-Authenticate", "Token"}}}));
        const Outcome outcome = Post(server.Url());
        ASSERT_TRUE(outcome.response) << status;
        EXPECT_EQ(outcome.response->status, status);
        EXPECT_EQ(outcome.response->body, "why") << status;
        EXPECT_EQ(server.Requests().at(0).body, "body");
    }
    EXPECT_EQ(elsewhere.ConnectionCount(), 0);
}

TEST(HttpConnection, SendsNothingToAServerWithAnUntrustedCertificate)
{
    LocalHttpServer trusted(Always({}), LocalHttpServer::Security::trustedTls);
    LocalHttpServer untrusted(Always({}), LocalHttpServer::Security::untrustedTls);

    EXPECT_TRUE(Post(trusted.Url()).response);
    EXPECT_EQ(Post(untrusted.Url()).failure, HttpFailure::insecureConnection);
    EXPECT_TRUE(untrusted.Requests().empty());
}

TEST(HttpConnection, TellsItsFailuresApart)
{
    LocalHttpServer silent(Always({Reply::staySilent}));
    LocalHttpServer rude(Always({Reply::hangUp}));

    EXPECT_EQ(Post(LocalHttpServer::RefusedUrl()).failure, HttpFailure::cannotConnect);
    EXPECT_EQ(Post(silent.Url(), std::chrono::milliseconds(50)).failure, HttpFailure::timedOut);
    EXPECT_EQ(Post(rude.Url()).failure, HttpFailure::connectionLost);
}

TEST(HttpConnection, StartsOnlyWellFormedWebRequests)
{
    HttpRequest request;
    for (const char* url : {"", "about:blank", "file:///etc/passwd", "https:///path"}) {
        request.url = url;
        EXPECT_FALSE(HttpConnection::Start(request)) << url;
    }
    request.url = LocalHttpServer::RefusedUrl();
    request.headerFields = {{"Slug", "a\r\nInjected: 1"}};
    EXPECT_FALSE(HttpConnection::Start(request));
}

TEST(SecureAddress, OnlyHttpsOrPlainHttpToThisMachineByItsOwnName)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://service.example/ws.asmx", true},
        {"http://localhost:8080/ws", true},
        {"http://127.0.0.1/", true},
        {"http://[::1]:9/", true},
        {"http://service.example/ws.asmx", false},
        {"http://localhost.example/", false},
        {"http://127.0.0.2/", false},
        {"ftp://localhost/", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const auto& [address, isSecure] : cases)
        EXPECT_EQ(IsSecureWebAddress(address), isSecure) << address;
    EXPECT_EQ(AddressForLog("https://name:secret@service.example/ws"), "https://service.example/ws");
}

} // namespace
} // namespace Platform
