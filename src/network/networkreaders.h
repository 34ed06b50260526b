#ifndef KWQ_NETWORKREADERS_H
#define KWQ_NETWORKREADERS_H

// Readers of what the network tools print. Each takes a tool's whole
// output and relies only on a few markers ("inet addr:", "default via ",
// "ESSID:", "Lease of", "% packet loss" ...), so that small differences
// between tool versions do not matter. Lines are trimmed before they are
// read, except in the interface listing. No reader clears its outputs: each
// writes an output only when it has read a value for it.

#include "network/wifiinfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace netread {

// ---- ifconfig (busybox form: "inet addr:A  Bcast:B  Mask:M") ----

// Address from the first line holding "inet addr:": up to the next space.
bool ifconfigAddress(const QByteArray &output, QString &ip);
// Mask from the first line where "Mask:" follows other text: the rest of
// the line.
bool ifconfigMask(const QByteArray &output, QString &mask);
// Address, broadcast address and mask from the first line that begins with
// "inet addr:". Each value read is stored before the next is looked for;
// the first one missing makes the result false.
bool ifconfigAddresses(const QByteArray &output, QString &address, QString &broadcast, QString &mask);
// True when a line of the listing of the interfaces that are up (ifconfig
// without arguments) begins with the interface's name.
bool interfaceListed(const QByteArray &listing, const QString &iface);

// ---- ip route show ----

// Gateway of the first default route when that route names the interface
// (" dev <iface>"); a later default route never counts.
bool defaultGateway(const QByteArray &routes, const QString &iface, QString &gateway);

// ---- ping ----

// Packet loss in percent from the first "% packet loss" line; 100 when
// there is none.
double pingLoss(const QByteArray &output);

// ---- udhcpc (both output channels) ----

// Read the lease lines ("Lease of A obtained ...", in either letter case)
// into ip, and the "Adding DNS" lines into dns1 while it is empty, else
// dns2. True when a lease line was read.
bool dhcpLease(const QByteArray &output, QString &ip, QString &dns1, QString &dns2);

// ---- iwlist scanning and iwconfig ----

// Every network of a scan, in the tool's order, as read: each field from
// the first line of its network that gives it.
QList<WifiInfo> scanNetworks(const QByteArray &output);
// Why a scanned network is not shown: 0 when it is, 1 no name, 2 hidden
// name (zero bytes), 3 no access point address.
int scanRejection(const WifiInfo &info);
// The networks worth showing, best quality first.
QList<WifiInfo> shownNetworks(const QList<WifiInfo> &scanned);
// Fill ESSID, Address, quality and signal from the association report;
// true as soon as name, a 17-character access point and a link quality are
// known (fields already in info count).
bool association(const QByteArray &output, WifiInfo &info);

// A network name as the wireless tools print it: "\xHH" sequences become
// their bytes, read as UTF-8. A name whose bytes are not UTF-8 stays as
// printed.
QString decodeToolName(const QString &printed);

// ---- pidof and wpa_passphrase ----

// Process ids on the first line of pidof's output; ids of 10 or less are
// never given.
QList<qint64> processIds(const QByteArray &output);
// The derived key ("psk=" line, not the "#psk=" comment): 64 hexadecimal
// digits, or empty when there is none.
QString derivedKey(const QByteArray &output);

} // namespace netread

#endif // KWQ_NETWORKREADERS_H
