#pragma once

#include "base/PropertyList.h"

#include <optional>
#include <string>

/// The upload library's settings file, its entries in the user defaults, and the choice of the web service's
/// server. Cheap to make where needed; main thread only. What is absent reads as a null value.
class OLSettings {
public:
    enum Server : int { serverDefault = -1, serverProduction = 0, serverStaging = 1, serverDevelopment = 2 };

    static int serverCount() { return 3; }
    static std::string serverName(int server);

    /// The bundle's "Ovalink.plist", overlaid entry by entry with the one in Library/Preferences. Read on first use.
    const Base::PropertyList& ovalinkDefaults() const;
    const Base::PropertyList& objectForSetting(const std::string& key) const { return ovalinkDefaults()[key]; }
    std::string textForSetting(const std::string& key) const { return objectForSetting(key).AsString(); }

    /// The library's own dictionary in the user defaults.
    Base::PropertyList objectForKey(const std::string& key) const;
    void setObject(Base::PropertyList object, const std::string& key);
    void removeOvalinkSettings();

    /// A provider's dictionary in the user defaults.
    Base::PropertyList objectForKey(const std::string& key, const std::string& provider) const;
    void setObject(Base::PropertyList object, const std::string& key, const std::string& provider);
    void removeSettingsForProvider(const std::string& provider);

    /// The web service's endpoint; empty when none is set up.
    std::string serverUrl() const;
    /// An endpoint that is none of the three servers' is replaced by the production one.
    int currentServer();
    /// Lasts across restarts. A number that names no server counts as production.
    void setCurrentServer(int server);

private:
    void determineCurrentServer();

    mutable std::optional<Base::PropertyList> _plistOvalink;
    int _currentServer = serverDefault;
};
