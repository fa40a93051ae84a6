#pragma once

#include <cstdint>

/// Tells whether, and over which kind of network, the web service's host can be reached.
class OLReachability {
public:
    enum Status { notReachable = 0, reachableViaWiFi = 1, reachableViaWWAN = 2 };

    /// Answers at once, without a word to the host. `notReachable` too when no web service is set up.
    static Status networkStatus();
    /// `flags` are `Platform::ReachabilityFlag` bits.
    static Status networkStatusForFlags(uint32_t flags);
};
