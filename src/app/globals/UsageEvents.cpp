#include "app/globals/UsageEvents.h"

#include "base/URL.h"
#include "base/UserDefaults.h"
#include "platform/net/HttpConnection.h"

#include <QUuid>

namespace {

constexpr const char* kAccount = "veskorappsprod";
constexpr const char* kCurrencyCode = "USD";

std::string formBody(std::initializer_list<std::pair<std::string, std::string>> fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + name + "=" + Base::PercentEscape(value);
    return body;
}

} // namespace

UsageEvents::UsageEvents()
    : _server(Base::UserDefaults::Standard().Get("usageServerURL").AsString())
{
}

void UsageEvents::trackWithPage(const std::string& page, const std::string& channel)
{
    if (_server.empty())
        return;
    if (_session.empty())
        _session = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();

    Platform::HttpRequest request;
    request.method = "POST";
    request.url = _server;
    request.headerFields = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = formBody({
        {"account", kAccount},
        {"currency", kCurrencyCode},
        {"session", _session},
        {"page", page},
        {"channel", channel},
    });
    Platform::HttpConnection::Start(request);
}

std::string UsageEvents::getStringForAssetType(LibraryModel::AssetType type)
{
    using namespace LibraryModel;
    static const std::map<AssetType, const char*> words{
        {atVideo, "Video"},     {atPhoto, "Photo"}, {atAudio, "Audio"},   {atVTransition, "VTransition"},
        {atMontage, "Montage"}, {atTitle, "Title"}, {atPreset, "Preset"},
    };
    const auto word = words.find(type);
    return word != words.end() ? word->second : "Unknown";
}
