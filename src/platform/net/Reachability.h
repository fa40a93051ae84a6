#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

/// The bits that describe the way to a host.
enum ReachabilityFlag : uint32_t {
    rfReachable = 0x2,
    rfConnectionRequired = 0x4,
    rfConnectionOnTraffic = 0x8,
    rfInterventionRequired = 0x10,
    rfConnectionOnDemand = 0x20,
    rfIsWWAN = 0x40000,
};

/// The way to the host of `url`; empty when it names none. Reachable means that the host is this machine or that
/// a network is up, not that the host answers: no name is looked up and nothing is sent, so this returns at once.
std::optional<uint32_t> ReachabilityFlagsForUrl(const std::string& url);

} // namespace Platform
