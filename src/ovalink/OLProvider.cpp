#include "ovalink/OLProvider.h"

#include "base/URL.h"

#include <boost/algorithm/string/join.hpp>

namespace {

constexpr std::string_view formatListKey = "formatlist";

}

OLProvider::Parameters OLProvider::SetupValues::parameters() const
{
    const auto formats = formatList.empty() ? std::nullopt : std::optional(boost::join(formatList, "+"));
    const std::pair<std::string_view, std::optional<std::string>> entries[] = {
        {"title", title},   {"description", description}, {formatListKey, formats},
        {"format", format}, {"privacy", privacy},         {"authToken", authToken},
    };

    Parameters present;
    for (const auto& [key, value] : entries) {
        if (value)
            present.emplace_back(key, *value);
    }
    return present;
}

void OLProvider::loadFromPlistDictionary(const Base::PropertyList& dictionary)
{
    name = dictionary["Name"].AsString();
    description = dictionary["Description"].AsString();
    url = dictionary["URL"].AsString();
    provId = static_cast<int>(dictionary["ID"].AsInteger());
}

Base::PropertyList OLProvider::saveToPlistDictionary() const
{
    Base::PropertyList dictionary;
    dictionary.Set("ID", provId);
    for (const auto& [key, text] : {std::pair("Name", name), {"Description", description}, {"URL", url}}) {
        if (!text.empty())
            dictionary.Set(key, text);
    }
    return dictionary;
}

std::string OLProvider::metadataUrlForTransaction(const std::string& clientToken, const SetupValues& values) const
{
    return metadataUrlForTransaction(clientToken, values.parameters());
}

std::string OLProvider::metadataUrlForTransaction(const std::string& clientToken, const Parameters& parameters) const
{
    std::string address = url + "?productId=" + std::to_string(appId) + "&locale=" + Base::PercentEscape(culture)
                          + "&clienttoken=" + Base::PercentEscape(clientToken);
    for (const auto& [key, value] : parameters)
        address += "&" + Base::PercentEscape(key) + "=" + Base::PercentEscape(value, key == formatListKey ? "+" : "");
    return address;
}
