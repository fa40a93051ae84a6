#pragma once

#include <optional>
#include <string>

namespace Platform {
struct HttpFailure;
}

enum OLErrorCode : int {
    OLErrorUserCancelled = 1,
    OLErrorCannotConnectToWebService = 100,
    OLErrorWebServiceSoapReturnInvalid = 101,
    OLErrorWebServiceSoapWrapperError = 102,
    OLErrorInvalidProviderList = 200,
    OLErrorNotLoggedIn = 502,
    OLErrorInvalidMetadata = 503,
    OLErrorUploadFailed = 504,
};

/// Why a call of the upload library failed: one of its own codes, or the network's failure passed on.
struct OLError {
    static constexpr const char* ovalinkDomain = "VeskorOvalink";
    static constexpr const char* networkDomain = "Network";

    static OLError errorWithCode(int code, std::string errorString, std::optional<std::string> reasonString = {});
    /// An error described by the code's own message.
    static OLError errorWithCode(OLErrorCode code);
    /// An error of the network's domain, whose codes are all negative.
    static OLError errorWithFailure(const Platform::HttpFailure& failure);

    /// The localised message that goes with a code.
    static std::string message(OLErrorCode code);
    /// A text of the library's own string table.
    static std::string localized(const std::string& key);

    std::string domain;
    int code = 0;
    std::string localizedDescription;
    std::optional<std::string> localizedFailureReason;
};
