#pragma once

#include <string>

namespace Platform {

/// Whether an address may be trusted with a password or a token: an https one, or an http one whose host is this
/// machine by its very name, "localhost", "127.0.0.1" or "::1", where a local server answers. Over any other http
/// address the secrets would cross the network in the clear.
bool IsSecureWebAddress(const std::string& url);

/// The address without a user name or password that it may hold, for a log line.
std::string AddressForLog(const std::string& url);

} // namespace Platform
