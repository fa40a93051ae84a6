#pragma once

#include "base/PropertyList.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// One upload destination, and the address of the page on which the user logs in and describes an upload.
struct OLProvider {
    /// Keys and values of a URL's query, in order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// What the setup page starts from.
    struct SetupValues {
        std::optional<std::string> title = {};
        std::optional<std::string> description = {};
        std::vector<std::string> formatList = {};
        std::optional<std::string> format = {};
        std::optional<std::string> privacy = {};
        std::optional<std::string> authToken = {};

        /// The values that are present, not escaped; the format names are joined by "+".
        Parameters parameters() const;
    };

    /// Sets name, description, URL and id.
    void loadFromPlistDictionary(const Base::PropertyList& dictionary);
    Base::PropertyList saveToPlistDictionary() const;

    /// The setup page's URL. It holds the tokens, so it is not for the log.
    std::string metadataUrlForTransaction(const std::string& clientToken, const SetupValues& values) const;
    std::string metadataUrlForTransaction(const std::string& clientToken, const Parameters& parameters) const;

    int provId = 0;
    /// Also its key in the provider list.
    std::string name = {};
    std::string description = {};
    /// The setup page, without a query.
    std::string url = {};
    std::string culture = "en-US";
    int appId = 1;
};
