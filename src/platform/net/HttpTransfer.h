#pragma once

#include "platform/net/HttpConnection.h"

#include <QNetworkAccessManager>

namespace Platform {

/// The work behind an `HttpConnection`. It deletes itself when it ends, and at the latest goes with the application.
///
/// Each transfer has a network manager of its own: a shared one would carry cookies from request to request,
/// and would send on idle sockets that may have closed, which a body that cannot be rewound does not survive.
class HttpTransfer : public QObject {
public:
    HttpTransfer(const QUrl& url, const HttpRequest& request, HttpConnection::Handlers handlers);

    /// Stops without calling a handler.
    void End();

private:
    void Finish();

    HttpConnection::Handlers _handlers;
    QNetworkAccessManager _manager;
    /// Owned by `_manager`; null once the transfer has ended.
    QNetworkReply* _reply = nullptr;
};

} // namespace Platform
