#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace Support {

/// A new self-signed certificate for 127.0.0.1 with its key, valid for a day.
struct LoopbackCertificate {
    LoopbackCertificate();

    /// Makes this process's later connections accept it.
    void Trust() const;

    QSslCertificate certificate;
    QSslKey key;
};

} // namespace Support
