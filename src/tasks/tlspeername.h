#ifndef TLSPEERNAME_H
#define TLSPEERNAME_H

// The host-name rule for the system's HTTPS peers (RFC 6125), stricter
// than Qt 5's own check, which also takes the subject's common name of a
// certificate that names its hosts in subjectAltName: a certificate with
// DNS or IP address entries in subjectAltName serves only the hosts they
// name; its common name counts only when it has none. Every HTTPS request
// of the system (the cloud service's log post) is made with checkPeerName.

#include <QString>

class QNetworkReply;
class QSslCertificate;

// Whether the certificate names `host` (a DNS name or an IP address). A
// DNS name matches case-insensitively; a "*" is a whole leftmost label
// that stands for one label, never for an IP address, and only under a
// name of two labels or more.
bool certificateNamesHost(const QSslCertificate &certificate, const QString &host);

// Abort the reply at its TLS handshake, before any byte of the request is
// sent, when the server's certificate does not name the request's host.
// Qt's own verification (chain, validity, its name check) stays on.
void checkPeerName(QNetworkReply *reply);

#endif // TLSPEERNAME_H
