#include "platform/net/HttpTransfer.h"

#include "platform/net/ConsumerDevice.h"

#include <QCoreApplication>
#include <QNetworkReply>

#include <utility>

namespace Platform {

namespace {

/// Owns the transfers under way. It goes as the application begins to shut down, since their threads still need that.
QObject* TransferOwner()
{
    static std::unique_ptr<QObject> owner;
    if (!owner) {
        owner = std::make_unique<QObject>();
        qAddPostRoutine([] { owner.reset(); });
    }
    return owner.get();
}

QNetworkRequest ToNetworkRequest(const QUrl& url, const HttpRequest& request)
{
    QNetworkRequest result(url);
    for (const auto& [name, value] : request.headerFields)
        result.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    result.setTransferTimeout(static_cast<int>(request.inactivityTimeout.count()));
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    result.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    result.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, request.bodyStream != nullptr);
    return result;
}

/// Qt also counts a status of 400 or more as an error; only those below the content errors are the network's.
bool IsAnswered(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return true;
    return status >= 400 && error >= QNetworkReply::ContentAccessDenied;
}

HttpFailure FailureOf(const QNetworkReply& reply)
{
    const std::string description = reply.errorString().toStdString();
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        return {HttpFailure::cannotConnect, description};
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // How Qt reports the inactivity limit; our own cancel never gets here.
        return {HttpFailure::timedOut, "The request timed out"};
    case QNetworkReply::SslHandshakeFailedError:
        return {HttpFailure::insecureConnection, description};
    default:
        return {HttpFailure::connectionLost, description};
    }
}

} // namespace

HttpTransfer::HttpTransfer(const QUrl& url, const HttpRequest& request, HttpConnection::Handlers handlers)
    : QObject(TransferOwner())
    , _handlers(std::move(handlers))
{
    const QNetworkRequest networkRequest = ToNetworkRequest(url, request);
    const QByteArray method = QByteArray::fromStdString(request.method);
    if (request.bodyStream)
        _reply = _manager.sendCustomRequest(networkRequest, method, new ConsumerDevice(request.bodyStream, this));
    else if (!request.body.empty())
        _reply = _manager.sendCustomRequest(networkRequest, method, QByteArray::fromStdString(request.body));
    else
        _reply = _manager.sendCustomRequest(networkRequest, method);

    // Queued, so that no handler runs inside Qt's network code or before `Start` has returned.
    connect(_reply, &QNetworkReply::finished, this, &HttpTransfer::Finish, Qt::QueuedConnection);
}

void HttpTransfer::End()
{
    if (!_reply)
        return;

    std::exchange(_reply, nullptr)->abort();
    _handlers = {};
    deleteLater();
}

void HttpTransfer::Finish()
{
    if (!_reply)
        return;

    const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const HttpConnection::Handlers handlers = std::move(_handlers);
    if (IsAnswered(_reply->error(), status)) {
        const HttpResponse response{status, _reply->readAll().toStdString()};
        End();
        if (handlers.didFinish)
            handlers.didFinish(response);
    } else {
        const HttpFailure failure = FailureOf(*_reply);
        End();
        if (handlers.didFail)
            handlers.didFail(failure);
    }
}

} // namespace Platform
