#include "ovalink/UploadManagerYouTube.h"

#include "base/URL.h"
#include "ovalink/ReplyElement.h"
#include "ovalink/WireText.h"

namespace {

/// An Atom entry as far as its description, with "media:group" left open.
std::string entryOpening(const std::string& title, const std::string& description)
{
    std::string entry = R"(<entry xmlns="http://www.w3.org/2005/Atom" xmlns:media="http://search.yahoo.com/mrss/")"
                        R"( xmlns:yt="http://gdata.youtube.com/schemas/2007">)";
    entry += "\r\n<media:group>\r\n";
    entry += R"(<media:title type="plain">)" + xmlEscaped(title) + "</media:title>\r\n";
    entry += R"(<media:description type="plain">)" + xmlEscaped(description) + "</media:description>\r\n";
    return entry;
}

std::string reasonLines(const ReplyElement& error)
{
    std::string lines;
    for (const ReplyElement& detail : error.children()) {
        if (detail.name() == "code")
            lines += "Code: " + detail.text() + "\n";
        else if (detail.name() == "location")
            lines += "Location (" + detail.attribute("type") + "): " + detail.text() + "\n";
        else if (detail.name() == "internalReason")
            lines += "Reason: " + detail.text() + "\n";
    }
    return lines;
}

} // namespace

UploadManagerYouTube::UploadManagerYouTube(std::shared_ptr<const OLProvider> provider)
    : UploadManager(std::move(provider))
    , _appToken(settings().textForSetting("YouTubeDevKey"))
{
}

std::string UploadManagerYouTube::getFileMetadataWithTitle(const std::string& title, const std::string& description,
                                                           const std::string& category, const std::string& keyWords,
                                                           Access access)
{
    std::string entry = entryOpening(title, description);
    entry += R"(<media:category scheme="http://gdata.youtube.com/schemas/2007/categories.cat">)";
    entry += xmlEscaped(category) + "</media:category>\r\n";
    entry += "<media:keywords>" + xmlEscaped(keyWords) + "</media:keywords>\r\n";
    if (access == accessPrivate)
        entry += "<yt:private/>\r\n";
    entry += "</media:group>\r\n";
    if (access == accessUnlisted)
        entry += "<yt:accessControl action=\"list\" permission=\"denied\"/>\r\n";
    return metadataPart(entry + "</entry>");
}

bool UploadManagerYouTube::parseLoginResponse(const std::string& reply)
{
    setAuthToken(parseString(reply, "Auth="));
    _userId = parseString(reply, "YouTubeUser=").value_or(_userId);
    return !authToken().value_or("").empty();
}

std::string UploadManagerYouTube::getUploadURL() const
{
    return secureUrl("YouTubeUploadHost", "/feeds/api/users/" + Base::PercentEscape(_userId) + "/uploads");
}

Platform::HttpHeaderFields UploadManagerYouTube::getHttpHeaderFieldsForContentLength(uint64_t length) const
{
    return {
        {"Authorization", "GoogleLogin auth=" + authToken().value_or("")},
        {"GData-Version", "2"},
        {"X-GData-Key", "key=" + _appToken},
        {"Slug", videoFileName()},
        {"Content-Type", "multipart/related; boundary=\"" + boundaryString + "\""},
        {"Content-Length", std::to_string(length)},
        {"Connection", "close"},
    };
}

std::string UploadManagerYouTube::getMetadataSectionString() const
{
    return metadataPart(entry());
}

std::string UploadManagerYouTube::metadataPart(const std::string& entry)
{
    return "--" + boundaryString + "\r\nContent-Type: application/atom+xml; charset=UTF-8\r\n\r\n"
           + "<?xml version=\"1.0\"?>\r\n" + entry + "\r\n";
}

std::string UploadManagerYouTube::entry() const
{
    if (formattedMetadata())
        return *formattedMetadata();
    return entryOpening(uploadTitle().value_or(""), uploadDescription().value_or(""))
           + "<yt:incomplete/>\r\n</media:group>\r\n</entry>";
}

UploadManager::OptionalText UploadManagerYouTube::parseErrorReason(const std::string& reply) const
{
    const auto root = ReplyElement::parse(reply);
    if (!root)
        return std::nullopt;

    std::string reason;
    for (const ReplyElement& child : root->children()) {
        if (child.name() == "error")
            reason += reasonLines(child);
    }
    return reason.empty() ? std::nullopt : OptionalText(reason);
}

std::vector<std::string> UploadManagerYouTube::valuesInBody() const
{
    return {entry()};
}

std::vector<std::string> UploadManagerYouTube::secrets() const
{
    std::vector<std::string> secrets = UploadManager::secrets();
    secrets.push_back(_appToken);
    return secrets;
}
