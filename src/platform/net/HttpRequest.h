#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class BoundStreamPair;

struct HttpHeaderField {
    std::string name;
    std::string value;
};

using HttpHeaderFields = std::vector<HttpHeaderField>;

/// What an `HttpConnection` sends.
struct HttpRequest {
    std::string method = "GET";
    /// An http or https address, already percent-escaped.
    std::string url;
    HttpHeaderFields headerFields;
    std::string body;
    /// When set, the body is read from this pair's consumer instead. It is never held whole, so
    /// `headerFields` must announce its "Content-Length".
    std::shared_ptr<BoundStreamPair> bodyStream;
    /// How long the connection may go without sending or receiving anything.
    std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(60);
};

} // namespace Platform
