#pragma once

#include "support/net/LocalHttpServer.h"

#include <deque>
#include <optional>

namespace Support {

/// Plays the whole far side of an upload on this machine: the web service and both providers' upload endpoints over
/// TLS, and the providers' setup page over plain HTTP, which a web view loads without being told whom to trust.
///
/// Making one points the open container's "Ovalink.plist" at it. Left alone it lets every step succeed: it lists
/// both providers, and a transaction's metadata is what its setup page was opened with, overlaid with `choices`.
/// The page has a form "setup" that posts to "startexport", and the links "switchuser" and "foreign" (by id).
class LocalUploadService {
public:
    using Request = LocalHttpServer::Request;
    using Reply = LocalHttpServer::Reply;

    static constexpr const char* developerKey = "developer-key-5521";
    static constexpr const char* issuedToken = "issued-token-8843";
    static constexpr const char* foreignLink = "https://elsewhere.invalid/terms";

    LocalUploadService();

    /// A good reply of the web service that carries `result`.
    static Reply SoapReply(const std::string& operation, const std::string& result);
    /// Changes an entry of the container's "Ovalink.plist".
    static void Configure(const std::string& key, const std::string& value);

    std::vector<Request> Calls(const std::string& operation) const;
    std::vector<Request> Uploads() const;
    /// The page server's requests for a setup page: a web engine also asks it for the page's icon, when it likes.
    std::vector<Request> SetupPages() const;

    /// What the user "chose", by the keys of the setup page's URL: title, description, format, privacy, authToken.
    std::map<std::string, std::string> choices;
    /// Left out of the metadata when unset.
    std::optional<int> maxMinutes = 15;
    std::optional<uint64_t> maxKilobytes = 2'097'152;
    /// The setup page posts its form as soon as it has loaded, as a user would who confirms it.
    bool pageConfirmsItself = false;
    /// The id of a link that the setup page follows as soon as it has loaded, as a user would who taps it.
    std::string pageFollowsLink;
    /// Replies that take the place of the service's own, by operation.
    std::map<std::string, Reply> serviceReplies;
    /// Replies to the next uploads, each used once.
    std::deque<Reply> uploadReplies;

    LocalHttpServer secureServer;
    LocalHttpServer pageServer;

private:
    Reply Answer(const Request& request);
    Reply SetupPage() const;
    std::string ProviderList() const;
    std::string Metadata(const Request& call) const;
};

} // namespace Support
