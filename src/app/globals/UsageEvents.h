#pragma once

#include "model/library/AssetType.h"

#include <string>

/// Reports which pages and commands are used to the server of the setting "usageServerURL". With none set, which is
/// how Kiv ships, nothing leaves the machine.
class UsageEvents {
public:
    void trackWithPage(const std::string& page, const std::string& channel = {});
    /// The next event begins a new session.
    void closeUsageSession() { _session.clear(); }

    static std::string getStringForAssetType(LibraryModel::AssetType type);

protected:
    UsageEvents();

private:
    const std::string _server;
    std::string _session;
};
