#include "ovalink/OLReachability.h"

#include "ovalink/OLSettings.h"
#include "platform/net/Reachability.h"

OLReachability::Status OLReachability::networkStatus()
{
    const auto flags = Platform::ReachabilityFlagsForUrl(OLSettings().serverUrl());
    return flags ? networkStatusForFlags(*flags) : notReachable;
}

OLReachability::Status OLReachability::networkStatusForFlags(uint32_t flags)
{
    using namespace Platform;

    if (!(flags & rfReachable))
        return notReachable;
    if (flags & rfIsWWAN)
        return reachableViaWWAN;

    const bool connectsByItself =
        (flags & (rfConnectionOnTraffic | rfConnectionOnDemand)) && !(flags & rfInterventionRequired);
    return !(flags & rfConnectionRequired) || connectsByItself ? reachableViaWiFi : notReachable;
}
