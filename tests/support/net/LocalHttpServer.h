#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace Support {

/// A real HTTP server on a free port of 127.0.0.1. It runs on the main thread, so only while a test waits.
class LocalHttpServer {
public:
    enum class Security { plain, trustedTls, untrustedTls };

    struct Request {
        std::string method;
        std::string path;
        /// As sent, without the "?".
        std::string query;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;

        /// The decoded value of a key of the query; empty when absent.
        std::string QueryValue(const std::string& key) const;
    };

    struct Reply {
        /// In place of a status: close the connection without a word, or hold it open without one.
        static constexpr int hangUp = -1;
        static constexpr int staySilent = -2;

        int status = 200;
        std::string body = {};
        std::map<std::string, std::string> headers = {};
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit LocalHttpServer(Handler handler, Security security = Security::plain);
    ~LocalHttpServer();

    /// An address on this machine at which connections are refused.
    static std::string RefusedUrl() { return "http://127.0.0.1:1/"; }

    /// "127.0.0.1:port"
    std::string Host() const;
    std::string Url(const std::string& path = "/") const;

    /// The requests received whole, oldest first.
    const std::vector<Request>& Requests() const { return _requests; }
    int ConnectionCount() const { return _connectionCount; }
    uint64_t BodyBytesReceived() const { return _bodyBytesReceived; }

    /// From now on bodies are counted and not kept.
    void DiscardBodies() { _keepsBodies = false; }

private:
    struct Exchange;

    void Accept();
    void Receive(QTcpSocket& socket, Exchange& exchange);

    Handler _handler;
    Security _security;
    std::vector<Request> _requests;
    int _connectionCount = 0;
    uint64_t _bodyBytesReceived = 0;
    bool _keepsBodies = true;
    std::unique_ptr<QTcpServer> _listener;
};

} // namespace Support
