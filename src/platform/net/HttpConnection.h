#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform {

/// Why a request got no answer.
struct HttpFailure {
    /// Negative, so that they never pass for the codes of a caller's own errors.
    enum Code { connectionLost = -1, cannotConnect = -2, timedOut = -3, insecureConnection = -4 };

    Code code = connectionLost;
    std::string description;
};

/// A handle on one HTTP request under way. Main thread only; the sockets run on a thread of their own.
///
/// Certificates are always verified. A redirect is answered as the status it is and never followed, so nothing
/// of a request reaches a host that the caller did not name. Dropping the handle lets the request run on.
class HttpConnection {
public:
    /// Exactly one of the two is called, later and on the main thread, unless the request is cancelled first.
    /// Either may be empty.
    struct Handlers {
        std::function<void(const HttpResponse&)> didFinish;
        std::function<void(const HttpFailure&)> didFail;
    };

    /// Empty, with nothing opened and no handler called, when the request has no http or https address or a
    /// header field holds a line break.
    static std::optional<HttpConnection> Start(const HttpRequest& request, Handlers handlers = {});

    /// Breaks the connection off. Does nothing once the request has ended.
    void Cancel() { _cancel(); }

private:
    explicit HttpConnection(std::function<void()> cancel);

    std::function<void()> _cancel;
};

/// Whether no field holds CR or LF, with which it could add fields of its own to a request.
bool AreSafeHeaderFields(const HttpHeaderFields& fields);

} // namespace Platform
