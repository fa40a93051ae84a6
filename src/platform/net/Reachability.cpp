#include "platform/net/Reachability.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>

namespace Platform {

namespace {

bool IsThisMachine(const QString& host)
{
    return host == "localhost" || host.endsWith(".localhost") || QHostAddress(host).isLoopback()
           || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

bool LeadsToNetwork(const QNetworkInterface& link)
{
    const auto isRoutable = [](const QNetworkAddressEntry& entry) { return entry.ip().isGlobal(); };
    return link.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning)
           && std::ranges::any_of(link.addressEntries(), isRoutable);
}

/// Linux names the interfaces of cellular modems "wwan0", "wwp0s20u4" and so on.
bool IsCellular(const QNetworkInterface& link)
{
    return link.name().startsWith("ww");
}

} // namespace

std::optional<uint32_t> ReachabilityFlagsForUrl(const std::string& url)
{
    const QString host = QUrl(QString::fromStdString(url)).host();
    if (host.isEmpty())
        return std::nullopt;
    if (IsThisMachine(host))
        return rfReachable;

    QList<QNetworkInterface> links = QNetworkInterface::allInterfaces();
    links.removeIf(std::not_fn(LeadsToNetwork));
    if (links.isEmpty())
        return 0;
    return std::ranges::all_of(links, IsCellular) ? rfReachable | rfIsWWAN : rfReachable;
}

} // namespace Platform
