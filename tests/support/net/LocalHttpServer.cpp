#include "support/net/LocalHttpServer.h"

#include "support/net/LoopbackCertificate.h"

#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <stdexcept>

namespace Support {

/// How far the one request of a connection has come.
struct LocalHttpServer::Exchange {
    enum class Stage { requestLine, headers, body, answered };

    Stage stage = Stage::requestLine;
    Request request;
    qint64 bodyBytesLeft = 0;

    void ReadHeadLine(const QByteArray& line)
    {
        if (stage == Stage::requestLine) {
            const QList<QByteArray> words = line.split(' ');
            const QList<QByteArray> target = words.value(1).split('?');
            request.method = words.value(0).toStdString();
            request.path = target.value(0).toStdString();
            request.query = target.value(1).toStdString();
            stage = Stage::headers;
        } else if (line.isEmpty()) {
            stage = Stage::body;
        } else {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers[name.toStdString()] = value.toStdString();
            if (name == "content-length")
                bodyBytesLeft = value.toLongLong();
        }
    }
};

namespace {

std::unique_ptr<QTcpServer> MakeListener(LocalHttpServer::Security security)
{
    if (security == LocalHttpServer::Security::plain)
        return std::make_unique<QTcpServer>();

    const LoopbackCertificate identity;
    if (security == LocalHttpServer::Security::trustedTls)
        identity.Trust();

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto listener = std::make_unique<QSslServer>();
    listener->setSslConfiguration(configuration);
    listener->setHandshakeTimeout(60'000);
    return listener;
}

void Send(QTcpSocket& socket, const LocalHttpServer::Reply& reply)
{
    if (reply.status == LocalHttpServer::Reply::staySilent)
        return;

    if (reply.status != LocalHttpServer::Reply::hangUp) {
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nConnection: close\r\n";
        for (const auto& [name, value] : reply.headers)
            text += name + ": " + value + "\r\n";
        text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
        socket.write(QByteArray::fromStdString(text));
    }
    socket.disconnectFromHost();
}

} // namespace

std::string LocalHttpServer::Request::QueryValue(const std::string& key) const
{
    const QUrlQuery items(QString::fromStdString(query));
    return items.queryItemValue(QString::fromStdString(key), QUrl::FullyDecoded).toStdString();
}

LocalHttpServer::LocalHttpServer(Handler handler, Security security)
    : _handler(std::move(handler))
    , _security(security)
    , _listener(MakeListener(security))
{
    if (!_listener->listen(QHostAddress::LocalHost))
        throw std::runtime_error("Cannot listen on loopback: " + _listener->errorString().toStdString());
    QObject::connect(_listener.get(), &QTcpServer::pendingConnectionAvailable, [this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() = default;

std::string LocalHttpServer::Host() const
{
    return "127.0.0.1:" + std::to_string(_listener->serverPort());
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return (_security == Security::plain ? "http://" : "https://") + Host() + path;
}

void LocalHttpServer::Accept()
{
    // The sockets belong to the listener.
    while (QTcpSocket* socket = _listener->nextPendingConnection()) {
        ++_connectionCount;
        const auto receive = [this, socket, exchange = std::make_shared<Exchange>()] { Receive(*socket, *exchange); };
        QObject::connect(socket, &QTcpSocket::readyRead, _listener.get(), receive);
        receive();
    }
}

void LocalHttpServer::Receive(QTcpSocket& socket, Exchange& exchange)
{
    while (exchange.stage < Exchange::Stage::body && socket.canReadLine())
        exchange.ReadHeadLine(socket.readLine().trimmed());
    if (exchange.stage != Exchange::Stage::body)
        return;

    const QByteArray bytes = socket.readAll();
    exchange.bodyBytesLeft -= bytes.size();
    _bodyBytesReceived += static_cast<uint64_t>(bytes.size());
    if (_keepsBodies)
        exchange.request.body += bytes.toStdString();
    if (exchange.bodyBytesLeft > 0)
        return;

    exchange.stage = Exchange::Stage::answered;
    _requests.push_back(std::move(exchange.request));
    Send(socket, _handler(_requests.back()));
}

} // namespace Support
