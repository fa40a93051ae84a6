#include "ovalink/UploadManager.h"

#include "base/Log.h"
#include "base/Text.h"
#include "ovalink/UploadManagerFacebook.h"
#include "ovalink/UploadManagerYouTube.h"
#include "ovalink/WireText.h"

#include <QUuid>

#include <boost/algorithm/string/find.hpp>

#include <utility>

namespace {

constexpr const char* getClientMetadata = "GetClientMetadata";
constexpr const char* releaseClientToken = "ReleaseClientToken";

constexpr const char* lastFormatKey = "LastFormat";
constexpr const char* privacyKey = "Privacy";

constexpr uint64_t defaultMaxFileSize = 1073741824;
constexpr uint32_t defaultMaxFileLengthInMinutes = 180;

std::optional<std::string> textIn(const Base::PropertyList& value)
{
    return value.IsNull() ? std::nullopt : std::optional(value.AsString());
}

/// The token is all that the service asks for a user's login, so it comes from the system's secure random source.
std::string newClientToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

} // namespace

std::shared_ptr<UploadManager> UploadManager::uploadManagerForProvider(std::shared_ptr<const OLProvider> provider)
{
    if (provider && Base::EqualsIgnoringCase(provider->name, "youtube"))
        return std::make_shared<UploadManagerYouTube>(std::move(provider));
    if (provider && Base::EqualsIgnoringCase(provider->name, "facebook"))
        return std::make_shared<UploadManagerFacebook>(std::move(provider));
    return nullptr;
}

UploadManager::UploadManager(std::shared_ptr<const OLProvider> provider)
    : _uploadProvider(std::move(provider))
{
    _metadata.maxFileSize = defaultMaxFileSize;
    _metadata.maxFileLengthInMinutes = defaultMaxFileLengthInMinutes;
}

UploadManager::~UploadManager()
{
    if (isSending())
        stopSendWithStatus("Cancelled");
}

void UploadManager::preloadLastMetadata()
{
    if (!_uploadProvider)
        return;

    _metadata.format = textIn(_settings.objectForKey(lastFormatKey, _uploadProvider->name));
    _metadata.privacy = textIn(_settings.objectForKey(privacyKey, _uploadProvider->name));
}

bool UploadManager::setupUploadTransaction()
{
    const bool ok = _uploadProvider != nullptr;
    std::string metadataUrl;
    if (ok) {
        _transactionToken = newClientToken();
        PI_LOG(AREA_PUBLISHING, LOG_INFO, "Client token generated: %s", masked(*_transactionToken).c_str());
        metadataUrl = _uploadProvider->metadataUrlForTransaction(*_transactionToken, setupValues());
    }
    if (auto* receiver = delegate())
        receiver->didSetupUpload(*shared_from_this(), ok, metadataUrl);
    return ok;
}

OLProvider::Parameters UploadManager::getMetadataRequestParameters() const
{
    return setupValues().parameters();
}

OLProvider::SetupValues UploadManager::setupValues() const
{
    return {_metadata.title,  _metadata.description, _formatList,
            _metadata.format, _metadata.privacy,     _metadata.authToken};
}

bool UploadManager::getUploadMetadata()
{
    if (!_transactionToken)
        return false;

    if (!callWithClientToken(getClientMetadata, *_transactionToken)) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "GetClientMetadata call failed");
        return false;
    }
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "getUploadMetadata: GetClientMetadata call initiated");
    return true;
}

bool UploadManager::releaseUploadTransaction()
{
    const OptionalText token = std::exchange(_transactionToken, std::nullopt);
    if (!token)
        return false;

    if (!callWithClientToken(releaseClientToken, *token)) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "ReleaseClientToken call failed");
        return false;
    }
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "releaseUploadTransaction: ReleaseClientToken call initiated");
    return true;
}

bool UploadManager::callWithClientToken(const std::string& function, const std::string& token)
{
    // Not kept: a release can start while the metadata call is in flight, and each wrapper lives as long as its call.
    const auto soapWrapper = std::make_shared<WebServiceSoapWrapper>(_settings.serverUrl());
    soapWrapper->setDelegate(this);
    return soapWrapper->callWebServiceFunction(function, {{.name = "ClientToken", .value = token, .isSecret = true}});
}

void UploadManager::didReturnFromServiceCall(WebServiceSoapWrapper& wrapper, const std::string& function,
                                             const std::string& result)
{
    if (function == getClientMetadata)
        adoptMetadata(UploadMetadata::parseMetadataResponse(result));
    else if (function == releaseClientToken)
        PI_LOG(AREA_PUBLISHING, LOG_INFO, "Client token released: %s", wrapper.masked(result).c_str());
}

void UploadManager::didFailForServiceCall(WebServiceSoapWrapper&, const std::string& function, const OLError& error)
{
    PI_LOG(AREA_PUBLISHING, LOG_ERROR, "UploadManager: ERROR with SOAP call %s", function.c_str());
    if (function == getClientMetadata)
        reportMetadata(error);
}

void UploadManager::adoptMetadata(UploadMetadata metadata)
{
    // All of it is replaced, also a token that the caller set: the service sends that one back.
    _metadata = std::move(metadata);
    if (!_metadata.authToken)
        return reportMetadata(OLError::errorWithCode(OLErrorInvalidMetadata));

    if (_metadata.format)
        _settings.setObject(*_metadata.format, lastFormatKey, _uploadProvider->name);
    if (_metadata.privacy)
        _settings.setObject(*_metadata.privacy, privacyKey, _uploadProvider->name);
    reportMetadata(std::nullopt);
}

void UploadManager::reportMetadata(const std::optional<OLError>& error)
{
    if (auto* receiver = delegate())
        receiver->didGetMetadata(*shared_from_this(), !error, error);
}

UploadManager::OptionalText UploadManager::parseString(const std::string& text, const std::string& name)
{
    const auto found = boost::ifind_first(text, name);
    const auto lineEnd = std::find(found.end(), text.end(), '\n');
    if (found.empty() || lineEnd == text.end())
        return std::nullopt;
    return std::string(found.end(), lineEnd);
}

std::vector<std::string> UploadManager::secrets() const
{
    return {_transactionToken.value_or(""), _metadata.authToken.value_or("")};
}

std::string UploadManager::masked(const std::string& text) const
{
    return maskingSecrets(text, secrets());
}
