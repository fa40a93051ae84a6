#include "support/net/LoopbackCertificate.h"

#include <QSslConfiguration>
#include <QUuid>

#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

namespace Support {

namespace {

template <auto Free, class T>
std::unique_ptr<T, decltype(Free)> Owned(T* object)
{
    return {object, Free};
}

template <class Write>
QByteArray Pem(Write write)
{
    const auto memory = Owned<BIO_free>(BIO_new(BIO_s_mem()));
    write(memory.get());
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    return {text, size};
}

} // namespace

LoopbackCertificate::LoopbackCertificate()
{
    constexpr long secondsPerDay = 24 * 60 * 60;
    const auto keyPair = Owned<EVP_PKEY_free>(EVP_EC_gen("P-256"));
    const auto x509 = Owned<X509_free>(X509_new());
    X509_set_version(x509.get(), X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -secondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), secondsPerDay);
    X509_set_pubkey(x509.get(), keyPair.get());

    // Trusted certificates are looked up by name, so each needs its own.
    const QByteArray commonName = QUuid::createUuid().toByteArray();
    X509_NAME* name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.constData()),
                               -1, -1, 0);
    X509_set_issuer_name(x509.get(), name);

    const auto address =
        Owned<X509_EXTENSION_free>(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"));
    X509_add_ext(x509.get(), address.get(), -1);
    X509_sign(x509.get(), keyPair.get(), EVP_sha256());

    certificate = QSslCertificate(Pem([&](BIO* out) { PEM_write_bio_X509(out, x509.get()); }));
    key = QSslKey(
        Pem([&](BIO* out) { PEM_write_bio_PrivateKey(out, keyPair.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
        QSsl::Ec);
}

void LoopbackCertificate::Trust() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace Support
