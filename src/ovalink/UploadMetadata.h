#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What the user chose on a provider's setup page, and what the provider allows. The web service's answer to
/// "GetClientMetadata" has this content; whatever it omits or leaves empty is unset.
struct UploadMetadata {
    /// Everything is unset when `result` is not XML.
    static UploadMetadata parseMetadataResponse(const std::string& result);

    std::optional<std::string> authToken;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> privacy;
    std::optional<std::string> format;
    /// A metadata document that the service has made ready for the provider, as XML text.
    std::optional<std::string> formattedMetadata;
    /// In bytes.
    std::optional<uint64_t> maxFileSize;
    std::optional<uint32_t> maxFileLengthInMinutes;
};
