#include "support/net/LocalUploadService.h"

#include "base/Container.h"
#include "base/Paths.h"
#include "base/PropertyList.h"

#include <QString>

#include <algorithm>

namespace Support {

namespace {

const std::string servicePath = "/OvalinkWS/ClientService.asmx";

std::string Element(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

std::string TextElement(const std::string& name, const std::string& text)
{
    return Element(name, QString::fromStdString(text).toHtmlEscaped().toStdString());
}

/// Empty for a request that is no web service call.
std::string OperationOf(const LocalHttpServer::Request& request)
{
    const auto action = request.headers.find("soapaction");
    if (request.path != servicePath || action == request.headers.end())
        return {};
    return action->second.substr(action->second.find_last_of(":/") + 1);
}

bool IsUpload(const LocalHttpServer::Request& request)
{
    return request.path == "/restserver.php" || request.path.starts_with("/feeds/api/users/");
}

bool IsSetupPage(const LocalHttpServer::Request& request)
{
    return request.path.ends_with("/setup");
}

} // namespace

LocalUploadService::LocalUploadService()
    : secureServer([this](const Request& request) { return Answer(request); }, LocalHttpServer::Security::trustedTls)
    , pageServer([this](const Request& request) { return IsSetupPage(request) ? SetupPage() : Reply{404}; })
{
    for (const char* key : {"WebService", "ProductionWebService", "StagingWebService"})
        Configure(key, secureServer.Url(servicePath));
    Configure("YouTubeUploadHost", secureServer.Host());
    Configure("FacebookUploadHost", secureServer.Host());
    Configure("YouTubeDevKey", developerKey);
    Configure("FacebookAppId", "4711");
}

LocalUploadService::Reply LocalUploadService::SoapReply(const std::string& operation, const std::string& result)
{
    const std::string response = Element(operation + "Response", TextElement(operation + "Result", result));
    return {200, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                 "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n  "
                     + Element("soap:Body", "\n    " + response) + "\n</soap:Envelope>"};
}

void LocalUploadService::Configure(const std::string& key, const std::string& value)
{
    const std::string path = Base::JoinPath(Base::Container::Preferences(), "Ovalink.plist");
    auto settings = Base::PropertyList::Load(path).value_or(Base::PropertyList());
    settings.Set(key, value);
    settings.Save(path);
}

std::vector<LocalUploadService::Request> LocalUploadService::Calls(const std::string& operation) const
{
    std::vector<Request> calls;
    std::ranges::copy_if(secureServer.Requests(), std::back_inserter(calls),
                         [&](const Request& request) { return OperationOf(request) == operation; });
    return calls;
}

std::vector<LocalUploadService::Request> LocalUploadService::Uploads() const
{
    std::vector<Request> uploads;
    std::ranges::copy_if(secureServer.Requests(), std::back_inserter(uploads), IsUpload);
    return uploads;
}

std::vector<LocalUploadService::Request> LocalUploadService::SetupPages() const
{
    std::vector<Request> pages;
    std::ranges::copy_if(pageServer.Requests(), std::back_inserter(pages), IsSetupPage);
    return pages;
}

LocalUploadService::Reply LocalUploadService::Answer(const Request& request)
{
    if (IsUpload(request)) {
        if (uploadReplies.empty())
            return {201, "<entry/>"};
        const Reply reply = uploadReplies.front();
        uploadReplies.pop_front();
        return reply;
    }

    const std::string operation = OperationOf(request);
    if (serviceReplies.contains(operation))
        return serviceReplies.at(operation);
    if (operation == "GetProviderList")
        return SoapReply(operation, ProviderList());
    if (operation == "GetClientMetadata")
        return SoapReply(operation, Metadata(request));
    if (operation == "ReleaseClientToken")
        return SoapReply(operation, "true");
    return {404};
}

LocalUploadService::Reply LocalUploadService::SetupPage() const
{
    const std::string onLoad = pageConfirmsItself ? "setTimeout(() => document.forms.setup.submit())"
                               : !pageFollowsLink.empty()
                                   ? "setTimeout(() => document.getElementById(\"" + pageFollowsLink + "\").click())"
                                   : "";
    return {200,
            "<!DOCTYPE html><title>Upload</title><body onload='" + onLoad + "'>"
                + "<form id='setup' method='post' action='startexport'><button>Upload</button></form>"
                + "<a id='switchuser' href='switchuser'>Switch user</a> <a id='foreign' href='" + foreignLink
                + "'>Terms</a></body>",
            {{"Content-Type", "text/html; charset=utf-8"}}};
}

std::string LocalUploadService::ProviderList() const
{
    const auto provider = [&](const std::string& id, const std::string& name) {
        return Element("Provider", Element("ID", id) + Element("Name", name)
                                       + Element("Desc", name + " on this machine")
                                       + Element("URL", pageServer.Url("/" + name + "/setup")));
    };
    return Element("Providers", provider("11", "YouTube") + provider("12", "Facebook"));
}

std::string LocalUploadService::Metadata(const Request& call) const
{
    Request page;
    for (const Request& request : pageServer.Requests()) {
        const std::string token = request.QueryValue("clienttoken");
        if (!token.empty() && call.body.find(Element("ClientToken", token)) != std::string::npos)
            page = request;
    }
    const auto chosen = [&](const std::string& key, const std::string& fallback = {}) {
        if (choices.contains(key))
            return choices.at(key);
        return page.QueryValue(key).empty() ? fallback : page.QueryValue(key);
    };

    std::string upload = TextElement("AuthenticationToken", chosen("authToken", issuedToken));
    if (maxMinutes)
        upload += Element("VideoLength", std::to_string(*maxMinutes));
    if (maxKilobytes)
        upload += Element("VideoFileSize", std::to_string(*maxKilobytes));
    const std::string metadata = TextElement("Title", chosen("title"))
                                 + TextElement("Description", chosen("description"))
                                 + TextElement("Privacy", chosen("privacy")) + TextElement("Format", chosen("format"));
    return Element("ClientMetadata", Element("Upload", upload) + Element("Metadata", metadata));
}

} // namespace Support
