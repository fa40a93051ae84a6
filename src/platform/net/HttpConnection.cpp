#include "platform/net/HttpConnection.h"

#include "platform/net/HttpTransfer.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace Platform {

namespace {

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

} // namespace

std::optional<HttpConnection> HttpConnection::Start(const HttpRequest& request, Handlers handlers)
{
    const QUrl url(QString::fromStdString(request.url));
    if (!IsWebAddress(url) || !AreSafeHeaderFields(request.headerFields))
        return std::nullopt;

    const QPointer<HttpTransfer> transfer = new HttpTransfer(url, request, std::move(handlers));
    return HttpConnection([transfer] {
        if (transfer)
            transfer->End();
    });
}

HttpConnection::HttpConnection(std::function<void()> cancel)
    : _cancel(std::move(cancel))
{
}

bool AreSafeHeaderFields(const HttpHeaderFields& fields)
{
    return std::ranges::all_of(fields, [](const HttpHeaderField& field) {
        return (field.name + field.value).find_first_of("\r\n") == std::string::npos;
    });
}

} // namespace Platform
