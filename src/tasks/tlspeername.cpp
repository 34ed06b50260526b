// The host-name rule for the system's HTTPS peers.

#include "tasks/tlspeername.h"

#include <QHostAddress>
#include <QMultiMap>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringList>
#include <QUrl>
#include <QtDebug>

namespace {

// A DNS name of the certificate against the host's name (both in their
// ASCII form, compared without case).
bool dnsNameMatches(const QString &pattern, const QString &host)
{
    const QString name = pattern.toLower();
    if (!name.startsWith(QLatin1String("*.")))
        return name == host;
    // "*.example.com": one whole leftmost label, under two labels or more.
    const QString parent = name.mid(1);
    if (parent.count(QLatin1Char('.')) < 2 || !host.endsWith(parent))
        return false;
    const QString label = host.left(host.size() - parent.size());
    return !label.isEmpty() && !label.contains(QLatin1Char('.'));
}

} // namespace

bool certificateNamesHost(const QSslCertificate &certificate, const QString &host)
{
    if (certificate.isNull() || host.isEmpty())
        return false;
    const QMultiMap<QSsl::AlternativeNameEntryType, QString> alternatives = certificate.subjectAlternativeNames();
    const QStringList dnsNames = alternatives.values(QSsl::DnsEntry);
    const QStringList addresses = alternatives.values(QSsl::IpAddressEntry);
    const QHostAddress hostAddress(host);
    if (!hostAddress.isNull()) {
        for (const QString &address : addresses) {
            if (QHostAddress(address).isEqual(hostAddress, QHostAddress::StrictConversion))
                return true;
        }
        // Without subjectAltName entries an address can only be the common
        // name itself.
        return dnsNames.isEmpty() && addresses.isEmpty()
               && certificate.subjectInfo(QSslCertificate::CommonName).contains(host);
    }
    const QString asciiHost = QString::fromLatin1(QUrl::toAce(host)).toLower();
    const QStringList names =
        dnsNames.isEmpty() && addresses.isEmpty() ? certificate.subjectInfo(QSslCertificate::CommonName) : dnsNames;
    for (const QString &name : names) {
        if (dnsNameMatches(name, asciiHost))
            return true;
    }
    return false;
}

void checkPeerName(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply] {
        const QString host = reply->url().host();
        if (certificateNamesHost(reply->sslConfiguration().peerCertificate(), host))
            return;
        qWarning() << "[TLS]" << "the server's certificate does not name" << host << "- request not sent";
        reply->abort();
    });
}
