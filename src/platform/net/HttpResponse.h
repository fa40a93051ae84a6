#pragma once

#include <string>

namespace Platform {

/// A server's whole answer, whatever its status.
struct HttpResponse {
    int status = 0;
    std::string body;

    bool IsSuccess() const { return status >= 200 && status <= 299; }
};

/// The meaning of an HTTP status in a few lower-case words: "forbidden" for 403.
std::string HttpStatusText(int status);

} // namespace Platform
