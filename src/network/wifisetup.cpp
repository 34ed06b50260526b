// Wi-Fi join checks, the supplicant configuration and record priorities.

#include "network/wifisetup.h"

#include <QRegularExpression>

#include <algorithm>

namespace wifisetup {

namespace {

constexpr int MIN_PASSPHRASE = 8;
// The upper limit is one below HEX_KEY_LENGTH, so the length alone separates the two key forms.
constexpr int MAX_PASSPHRASE = 63;
constexpr int HEX_KEY_LENGTH = 64;

bool isPrintableAscii(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7e;
}

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

} // namespace

bool isMacAddress(const QString &text)
{
    // \A and \z tie the match to the whole text; a $ would also accept a trailing newline.
    static const QRegularExpression mac(QStringLiteral("\\A[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}\\z"));
    return mac.match(text).hasMatch();
}

// Eight hex digits are still a passphrase, while 64 characters with one non-hex among them fail
// both tests and are Invalid.
KeyForm keyForm(const QString &key)
{
    if (key.size() == HEX_KEY_LENGTH && std::all_of(key.begin(), key.end(), isHexDigit))
        return KeyForm::HexKey;
    if (key.size() >= MIN_PASSPHRASE && key.size() <= MAX_PASSPHRASE
        && std::all_of(key.begin(), key.end(), isPrintableAscii))
        return KeyForm::Passphrase;
    return KeyForm::Invalid;
}

// The supplicant reads a quoted value as text and a bare one as hex. Cafe becomes "Cafe" in
// quotes, Café becomes 436166c3a9; a quote or backslash also forces hex.
QByteArray ssidValue(const QString &essid)
{
    const bool quotable = std::all_of(essid.begin(), essid.end(), [](QChar c) {
        return isPrintableAscii(c) && c != QLatin1Char('"') && c != QLatin1Char('\\');
    });
    if (quotable)
        return '"' + essid.toLatin1() + '"';
    return essid.toUtf8().toHex();
}

// A non-empty key is written bare, the form the supplicant reads as 64 hex digits; with an empty
// key the PSK is written in quotes. On false, text is left untouched.
bool supplicantConfig(const WifiInfo &ap, const QString &key, QByteArray &text)
{
    QByteArray keyValue;
    if (ap.keyFlag) {
        if (key.isEmpty()) {
            // A quote or control character is refused because a newline, for one, would end the
            // psk line early.
            const bool quotable = std::none_of(ap.PSK.begin(), ap.PSK.end(), [](QChar c) {
                return c == QLatin1Char('"') || c.unicode() < 0x20;
            });
            if (!quotable)
                return false;
            keyValue = '"' + ap.PSK.toUtf8() + '"';
        } else {
            keyValue = key.toLatin1();
        }
    }

    text = "ctrl_interface=/var/run/wpa_supplicant\nctrl_interface_group=0\nupdate_config=1\n";
    text += "\nnetwork={\n";
    if (!ap.keyFlag)
        text += "\tkey_mgmt=NONE\n";
    text += "\tssid=" + ssidValue(ap.ESSID) + "\n";
    // A hand-added network has no address to pin, so the supplicant is told to probe for its name,
    // which also finds hidden networks.
    if (ap.isCustom)
        text += "\tscan_ssid=1\n";
    else
        text += "\tbssid=" + ap.Address.toLatin1() + "\n";
    if (ap.keyFlag)
        text += "\tpsk=" + keyValue + "\n";
    text += "}";
    return true;
}

// With priorities 2 and 5, joining the 5 again returns 5, while joining the 2 or a new network
// returns 6. The first record with the same name and address decides.
int joinPriority(const QVector<WifiRecord> &records, const QString &essid, const QString &address)
{
    constexpr int FIRST_PRIORITY = 2;
    if (records.isEmpty())
        return FIRST_PRIORITY;
    int highest = 1;
    for (const WifiRecord &record : records)
        highest = qMax(highest, record.priority);
    for (const WifiRecord &record : records) {
        if (record.ESSID == essid && record.Address == address)
            return record.priority == highest ? highest : highest + 1;
    }
    return highest + 1;
}

} // namespace wifisetup
