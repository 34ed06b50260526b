#ifndef KWQ_WIFIINFO_H
#define KWQ_WIFIINFO_H

// WifiInfo: one wireless network as a scan, the association probe or the
// user sees it. A plain value copied into every queued signal that carries
// it (alone or in a QList<WifiInfo>); the owners register both meta-types.

#include <QList>
#include <QMetaType>
#include <QString>

class WifiInfo
{
public:
    WifiInfo() = default;

    // Back to the defaults.
    void clearInfo() { *this = WifiInfo(); }
    // A network with a name and an access point address.
    bool isValid() const { return !ESSID.isEmpty() && !Address.isEmpty(); }
    // Same network: key flag, name and access point address equal
    // (case-sensitive); quality, signal, passphrase and the other flags
    // do not count.
    bool equalTo(const WifiInfo &other) const
    {
        return keyFlag == other.keyFlag && ESSID == other.ESSID && Address == other.Address;
    }
    // Sort predicate: better quality first (not a stable order).
    static bool compareWifiItem(const WifiInfo &a, const WifiInfo &b) { return a.quality > b.quality; }

    bool keyFlag = false;          // secured network (or a passphrase was typed)
    bool keyUsedConnected = false; // PSK is the passphrase the printer joined with
    bool isCustom = false;         // added by hand; has no access point address
    double quality = 0.0;          // link quality as a fraction (70/70 = 1.0)
    double signal = -100.0;        // dBm; -100 means no reading
    QString ESSID;                 // name, without the tools' double quotes
    QString Address;               // access point address "aa:bb:cc:dd:ee:ff"
    QString PSK;                   // passphrase; empty for an open network
};

Q_DECLARE_METATYPE(WifiInfo)

#endif // KWQ_WIFIINFO_H
