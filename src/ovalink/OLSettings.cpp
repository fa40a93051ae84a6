#include "ovalink/OLSettings.h"

#include "base/Container.h"
#include "base/Paths.h"
#include "base/UserDefaults.h"

#include <array>

using Base::PropertyList;
using Base::UserDefaults;

namespace {

constexpr const char* settingsFileName = "Ovalink.plist";
constexpr const char* webServiceKey = "WebService";
constexpr const char* ownDictionaryKey = "Ovalink";

struct ServerEntry {
    const char* name;
    const char* endpointSetting;
};

/// By server number.
constexpr std::array<ServerEntry, 3> servers{{
    {"Production", "ProductionWebService"},
    {"Staging", "StagingWebService"},
    {"Development", "DevWebService"},
}};

const ServerEntry& serverEntry(int server)
{
    return servers[server >= 0 && server < OLSettings::serverCount() ? server : OLSettings::serverProduction];
}

/// The shipped file, overlaid entry by entry with the user's.
PropertyList readSettingsFiles()
{
    PropertyList settings =
        PropertyList::LoadShippedSettings(Base::JoinPath(Base::Container::Bundle(), settingsFileName));
    // The program never writes this file, so one that stays unread needs nothing more than the defaults.
    const PropertyList own =
        PropertyList::LoadSettings(Base::JoinPath(Base::Container::Preferences(), settingsFileName))
            .value_or(PropertyList());
    for (const auto& [key, value] : own.AsDictionary())
        settings.Set(key, value);
    return settings;
}

void setInUserDictionary(const std::string& dictionaryKey, const std::string& key, PropertyList object)
{
    PropertyList dictionary = UserDefaults::Standard().Get(dictionaryKey);
    dictionary.Set(key, std::move(object));
    UserDefaults::Standard().Set(dictionaryKey, std::move(dictionary));
}

} // namespace

std::string OLSettings::serverName(int server)
{
    return server == serverDefault ? "Default" : serverEntry(server).name;
}

const PropertyList& OLSettings::ovalinkDefaults() const
{
    if (!_plistOvalink)
        _plistOvalink = readSettingsFiles();
    return *_plistOvalink;
}

PropertyList OLSettings::objectForKey(const std::string& key) const
{
    return UserDefaults::Standard().Get(ownDictionaryKey)[key];
}

void OLSettings::setObject(PropertyList object, const std::string& key)
{
    setInUserDictionary(ownDictionaryKey, key, std::move(object));
}

void OLSettings::removeOvalinkSettings()
{
    UserDefaults::Standard().Remove(ownDictionaryKey);
}

PropertyList OLSettings::objectForKey(const std::string& key, const std::string& provider) const
{
    return UserDefaults::Standard().Get(provider)[key];
}

void OLSettings::setObject(PropertyList object, const std::string& key, const std::string& provider)
{
    setInUserDictionary(provider, key, std::move(object));
}

void OLSettings::removeSettingsForProvider(const std::string& provider)
{
    UserDefaults::Standard().Remove(provider);
}

std::string OLSettings::serverUrl() const
{
    const PropertyList chosen = UserDefaults::Standard().Get(webServiceKey);
    const auto* url = chosen.GetIf<std::string>();
    return url && !url->empty() ? *url : textForSetting(webServiceKey);
}

int OLSettings::currentServer()
{
    if (_currentServer == serverDefault)
        determineCurrentServer();
    return _currentServer;
}

void OLSettings::setCurrentServer(int server)
{
    if (server == serverDefault)
        UserDefaults::Standard().Remove(webServiceKey);
    else
        UserDefaults::Standard().Set(webServiceKey, objectForSetting(serverEntry(server).endpointSetting));
    _currentServer = server;
}

void OLSettings::determineCurrentServer()
{
    const std::string url = serverUrl();
    for (int server = 0; server < serverCount(); ++server) {
        if (url == textForSetting(serverEntry(server).endpointSetting)) {
            _currentServer = server;
            return;
        }
    }
    setCurrentServer(serverProduction);
}
