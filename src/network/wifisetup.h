#ifndef KWQ_WIFISETUP_H
#define KWQ_WIFISETUP_H

// What a Wi-Fi join writes and decides before it starts the supplicant:
// the checks of the request, the supplicant configuration text and the
// priority of the joined network's record.

#include "network/wifiinfo.h"
#include "utility/config.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace wifisetup {

// Six two-digit hexadecimal groups joined by colons ("0a:1B:2c:3d:4e:5f").
bool isMacAddress(const QString &text);

// The forms of a typed Wi-Fi key.
enum class KeyForm {
    Passphrase, // 8 to 63 printable ASCII characters: the key is derived from it
    HexKey,     // exactly 64 hexadecimal digits: the key itself
    Invalid,
};
KeyForm keyForm(const QString &key);

// The supplicant's ssid value: the name between double quotes when it is
// printable ASCII without a double quote or backslash, otherwise the
// lower-case hexadecimal of its UTF-8 bytes.
QByteArray ssidValue(const QString &essid);

// The whole supplicant configuration for one network: an open one
// (keyFlag false) or a secured one with `key` (the derived or given key;
// empty means the passphrase itself between double quotes), fixed to its
// access point, or searched by name for a network added by hand. False when
// the passphrase would have to be quoted but holds a double quote or a
// control character.
bool supplicantConfig(const WifiInfo &ap, const QString &key, QByteArray &text);

// Priority for the record of a joined network: 2 when nothing is saved;
// otherwise the highest saved priority M (at least 1) for a network saved
// with M, and M + 1 for any other. A record matches by name and address.
int joinPriority(const QVector<WifiRecord> &records, const QString &essid, const QString &address);

} // namespace wifisetup

#endif // KWQ_WIFISETUP_H
