#include "ovalink/UploadManagerFacebook.h"

#include "base/Log.h"
#include "base/URL.h"

#include <QJsonDocument>
#include <QJsonValue>

UploadManagerFacebook::UploadManagerFacebook(std::shared_ptr<const OLProvider> provider)
    : UploadManager(std::move(provider))
    , _appId(settings().textForSetting("FacebookAppId"))
{
}

std::string UploadManagerFacebook::escapedParamValueString(const std::string& text)
{
    return Base::PercentEscape(text);
}

std::string UploadManagerFacebook::getUploadURL() const
{
    return secureUrl("FacebookUploadHost", "/restserver.php");
}

Platform::HttpHeaderFields UploadManagerFacebook::getHttpHeaderFieldsForContentLength(uint64_t length) const
{
    return {
        {"User-Agent", "Veskor Ovalink/iOS/1.0"},
        {"Content-Type", "multipart/form-data; boundary=" + boundaryString},
        {"Content-Length", std::to_string(length)},
    };
}

std::vector<UploadManagerFacebook::FormField> UploadManagerFacebook::formFields() const
{
    return {
        {"method", "video.upload"},           {"access_token", authToken()}, {"title", uploadTitle()},
        {"description", uploadDescription()}, {"privacy", uploadPrivacy()},
    };
}

std::string UploadManagerFacebook::getMetadataSectionString() const
{
    std::string section;
    for (const auto& [name, value] : formFields()) {
        if (value)
            section += "--" + boundaryString + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n"
                       + *value + "\r\n";
    }
    return section;
}

std::string UploadManagerFacebook::getFileHeaderString(const std::string& fileName) const
{
    return "--" + boundaryString + "\r\nContent-Disposition: form-data; filename=\"" + fileName
           + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
}

UploadManager::OptionalText UploadManagerFacebook::parseErrorReason(const std::string& reply) const
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    const QJsonValue message = document["error"]["message"];
    if (!message.isString())
        return std::nullopt;

    PI_LOG(AREA_PUBLISHING, LOG_ERROR, "Facebook error: %s", masked(reply).c_str());
    return message.toString().toStdString();
}

std::vector<std::string> UploadManagerFacebook::valuesInBody() const
{
    std::vector<std::string> values;
    for (const FormField& field : formFields())
        values.push_back(field.value.value_or(""));
    return values;
}
