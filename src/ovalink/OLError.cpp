#include "ovalink/OLError.h"

#include "base/StringTable.h"
#include "platform/net/HttpConnection.h"

#include <map>

OLError OLError::errorWithCode(int code, std::string errorString, std::optional<std::string> reasonString)
{
    return {ovalinkDomain, code, std::move(errorString), std::move(reasonString)};
}

OLError OLError::errorWithCode(OLErrorCode code)
{
    return errorWithCode(code, message(code));
}

OLError OLError::errorWithFailure(const Platform::HttpFailure& failure)
{
    return {networkDomain, failure.code, failure.description, std::nullopt};
}

std::string OLError::message(OLErrorCode code)
{
    static const std::map<OLErrorCode, const char*> messageKeys = {
        {OLErrorUserCancelled, "CANCELLED"},
        {OLErrorCannotConnectToWebService, "CANNOT CONNECT TO WEB SERVICE"},
        {OLErrorWebServiceSoapReturnInvalid, "WEB SERVICE CALL FAILED"},
        {OLErrorWebServiceSoapWrapperError, "WEB SERVICE CALL FAILED"},
        {OLErrorInvalidProviderList, "INVALID OL PROVIDER LIST"},
        {OLErrorNotLoggedIn, "NOT LOGGED IN"},
        {OLErrorInvalidMetadata, "INVALID METADATA"},
        {OLErrorUploadFailed, "HTTP ERROR"},
    };
    return localized(messageKeys.at(code));
}

std::string OLError::localized(const std::string& key)
{
    return Base::StringTable::Named("OvalinkLocalizable").Text(key);
}
