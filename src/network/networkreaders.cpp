// Readers of the network tools' output (see networkreaders.h).

#include "network/networkreaders.h"

#include <QRegularExpression>

#include <algorithm>

namespace netread {

namespace {

// The output's lines, trimmed.
QList<QByteArray> trimmedLines(const QByteArray &output)
{
    // Trimming removes the indentation and any carriage return, so the readers can test how a line
    // starts and take text up to its end.
    QList<QByteArray> lines = output.split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    return lines;
}

// The text from `from` up to the next space (or the end).
QByteArray wordAt(const QByteArray &line, int from)
{
    // Only a space ends the word. A start on a space or at the line's end gives an empty result,
    // which the readers treat as a missing value.
    const int space = line.indexOf(' ', from);
    return space < 0 ? line.mid(from) : line.mid(from, space - from);
}

// True when `name` stands at `pos` in `line` as a whole word: the end of the
// line, a blank or a colon follows it.
bool wholeNameAt(const QByteArray &line, int pos, const QByteArray &name)
{
    // Keeps "eth1" from matching inside "eth10", where a digit follows.
    const int end = pos + name.size();
    if (end >= line.size())
        return end == line.size();
    const char next = line.at(end);
    return next == ' ' || next == '\t' || next == ':';
}

// "a/b" as a fraction when b is above 0.1.
bool fractionOf(const QByteArray &text, double &value)
{
    const int slash = text.indexOf('/');
    if (slash < 0)
        return false;
    const QByteArray numerator = text.left(slash);
    // The text may run on after the fraction: "58/70  Signal level=-52 dBm" gives 58 and 70, so
    // about 0.83.
    const QByteArray denominator = wordAt(text, slash + 1);
    if (numerator.isEmpty() || denominator.isEmpty() || denominator.toDouble() <= 0.1)
        return false;
    value = numerator.toDouble() / denominator.toDouble();
    return true;
}

// The number before the first space of the text after "Signal level=".
bool signalAfter(const QByteArray &line, double &signal)
{
    static const QByteArray marker("Signal level=");
    const int at = line.indexOf(marker);
    if (at <= 0)
        return false;
    const QByteArray rest = line.mid(at + marker.size()).trimmed();
    const int space = rest.indexOf(' ');
    // The number needs a unit after it: "-52 dBm" gives -52, while "-52" alone is refused.
    if (space <= 0)
        return false;
    signal = rest.left(space).toDouble();
    return true;
}

// A name between the tool's double quotes: one leading and one trailing
// quote removed.
QString unquotedName(QByteArray text)
{
    if (text.startsWith('"'))
        text.remove(0, 1);
    if (!text.isEmpty() && text.endsWith('"'))
        text.chop(1);
    // Decoded after the quotes are gone, so an escaped quote at the end of a name stays part of
    // it.
    return decodeToolName(QString::fromUtf8(text));
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

bool ifconfigAddress(const QByteArray &output, QString &ip)
{
    static const QByteArray marker("inet addr:");
    for (const QByteArray &line : trimmedLines(output)) {
        const int at = line.indexOf(marker);
        if (at < 0)
            continue;
        // The first line with the marker decides; if nothing follows the marker, ip is emptied and
        // the result is false.
        ip = QString::fromLatin1(wordAt(line, at + marker.size()).trimmed());
        return !ip.isEmpty();
    }
    return false;
}

bool ifconfigMask(const QByteArray &output, QString &mask)
{
    static const QByteArray marker("Mask:");
    for (const QByteArray &line : trimmedLines(output)) {
        const int at = line.indexOf(marker);
        if (at <= 0)
            continue;
        // Takes the rest of the line and not one word, so the mask has to be the last field on it.
        mask = QString::fromLatin1(line.mid(at + marker.size()).trimmed());
        return !mask.isEmpty();
    }
    return false;
}

// Reads all three values from the first line that starts with the address marker. They are written
// as they are found, so after false the address or broadcast may already have changed.
bool ifconfigAddresses(const QByteArray &output, QString &address, QString &broadcast, QString &mask)
{
    static const QByteArray addressMarker("inet addr:");
    static const QByteArray broadcastMarker("Bcast:");
    static const QByteArray maskMarker("Mask:");
    for (const QByteArray &line : trimmedLines(output)) {
        if (!line.startsWith(addressMarker))
            continue;
        const QByteArray a = wordAt(line, addressMarker.size());
        if (a.isEmpty())
            return false;
        address = QString::fromLatin1(a);
        const int b = line.indexOf(broadcastMarker);
        const QByteArray bcast = b < 0 ? QByteArray() : wordAt(line, b + broadcastMarker.size());
        if (bcast.isEmpty())
            return false;
        broadcast = QString::fromLatin1(bcast);
        const int m = line.indexOf(maskMarker);
        const QByteArray netmask = m < 0 ? QByteArray() : wordAt(line, m + maskMarker.size());
        if (netmask.isEmpty())
            return false;
        mask = QString::fromLatin1(netmask);
        return true;
    }
    return false;
}

bool interfaceListed(const QByteArray &listing, const QString &iface)
{
    const QByteArray name = iface.toLatin1();
    // An empty name would match the first blank or indented line.
    if (name.isEmpty())
        return false;
    // Lines stay untrimmed here: the name has to stand in the first column, and trimming would let
    // indented detail lines match as well.
    for (const QByteArray &line : listing.split('\n')) {
        if (line.startsWith(name) && wholeNameAt(line, 0, name))
            return true;
    }
    return false;
}

bool defaultGateway(const QByteArray &routes, const QString &iface, QString &gateway)
{
    static const QByteArray marker("default via ");
    const QByteArray device = " dev " + iface.toLatin1();
    for (const QByteArray &line : trimmedLines(routes)) {
        if (!line.startsWith(marker))
            continue;
        int at = line.indexOf(device);
        // Passes over hits that are only the start of a longer name, such as " dev eth10" when
        // looking for "eth1".
        while (at >= 0 && !wholeNameAt(line, at, device))
            at = line.indexOf(device, at + 1);
        // Covers a missing device (-1) and a missing gateway. The marker has 12 characters, so
        // with an 11-character gateway the device text begins at 23 and 11 characters are copied
        // from 12.
        if (at <= marker.size())
            return false;
        gateway = QString::fromLatin1(line.mid(marker.size(), at - marker.size()).trimmed());
        return true;
    }
    return false;
}

double pingLoss(const QByteArray &output)
{
    static const QByteArray marker("% packet loss");
    for (const QByteArray &line : output.split('\n')) {
        const int at = line.indexOf(marker);
        if (at < 0)
            continue;
        // Steps back from the percent sign to the blank before the number, so "2 received, 33%
        // packet loss" gives 33.
        int start = at;
        while (start > 0 && line.at(start - 1) != ' ' && line.at(start - 1) != '\t')
            --start;
        return line.mid(start, at - start).toDouble();
    }
    // Output without a summary line, as from a ping that was cut short, counts as total loss.
    return 100.0;
}

bool dhcpLease(const QByteArray &output, QString &ip, QString &dns1, QString &dns2)
{
    static const QByteArray dnsMarker("Adding DNS");
    bool obtained = false;
    for (const QByteArray &line : trimmedLines(output)) {
        const QByteArray lower = line.toLower();
        const int lease = lower.indexOf("lease of");
        if (lease >= 0 && lower.contains("obtained")) {
            // 8 is the length of "lease of". Lower-casing keeps the length, so positions found in
            // the lowered copy also fit the original line.
            const int from = lease + 8;
            const int end = lower.indexOf("obtained", from);
            ip = end < 0 ? QString() : QString::fromLatin1(line.mid(from, end - from).trimmed());
            obtained = true;
            continue;
        }
        const int dns = line.indexOf(dnsMarker);
        if (dns >= 0) {
            const QString server = QString::fromLatin1(line.mid(dns + dnsMarker.size()).trimmed());
            // dns1 keeps the first server and dns2 the last: A, B, C gives A and C. Neither is
            // cleared here, so both should be empty on entry.
            if (dns1.isEmpty())
                dns1 = server;
            else
                dns2 = server;
        }
    }
    return obtained;
}

QList<WifiInfo> scanNetworks(const QByteArray &output)
{
    static const QByteArray addressMarker("Address: ");
    static const QByteArray qualityMarker("Quality=");
    static const QByteArray keyMarker("Encryption key:");
    static const QByteArray nameMarker("ESSID:");

    QList<WifiInfo> list;
    bool haveAddress = false, haveQuality = false, haveSignal = false, haveKey = false, haveName = false;
    for (const QByteArray &line : trimmedLines(output)) {
        // Resets the flags that let the first value of each kind win within a cell. The line is
        // not skipped afterwards, since it can carry the address itself.
        if (line.startsWith("Cell")) {
            list.append(WifiInfo());
            haveAddress = haveQuality = haveSignal = haveKey = haveName = false;
        }
        if (list.isEmpty())
            continue;
        WifiInfo &info = list.last();
        const int address = line.indexOf(addressMarker);
        if (address > 0 && !haveAddress) {
            info.Address = QString::fromLatin1(line.mid(address + addressMarker.size()).trimmed());
            haveAddress = true;
        } else if (line.startsWith(qualityMarker) && !haveQuality) {
            // A fraction that cannot be read leaves the flag down, so a later line of the same
            // cell can still supply it.
            haveQuality = fractionOf(line.mid(qualityMarker.size()).trimmed(), info.quality);
            if (!haveSignal)
                haveSignal = signalAfter(line, info.signal);
        } else if (line.startsWith(keyMarker) && !haveKey) {
            info.keyFlag = line.mid(keyMarker.size()).trimmed() == "on";
            haveKey = true;
        } else if (line.startsWith(nameMarker) && !haveName) {
            info.ESSID = unquotedName(line.mid(nameMarker.size()).trimmed());
            haveName = true;
        }
    }
    return list;
}

int scanRejection(const WifiInfo &info)
{
    if (info.ESSID.isEmpty())
        return 1;
    // The zero may be a real character or still the tool's printed escape, because decodeToolName
    // can return the text undecoded.
    if (info.ESSID.at(0).isNull() || info.ESSID.startsWith(QLatin1String("\\x00")))
        return 2;
    if (info.Address.isEmpty())
        return 3;
    return 0;
}

QList<WifiInfo> shownNetworks(const QList<WifiInfo> &scanned)
{
    QList<WifiInfo> shown;
    for (const WifiInfo &info : scanned) {
        if (scanRejection(info) == 0)
            shown.append(info);
    }
    // The sort is not stable, so entries that compare equal may come out in any order.
    std::sort(shown.begin(), shown.end(), WifiInfo::compareWifiItem);
    return shown;
}

bool association(const QByteArray &output, WifiInfo &info)
{
    static const QByteArray nameMarker("ESSID:");
    static const QByteArray apMarker("Access Point: ");
    static const QByteArray qualityMarker("Link Quality=");
    constexpr int MAC_TEXT_LENGTH = 17;

    bool haveQuality = false;
    bool haveSignal = false;
    for (const QByteArray &line : trimmedLines(output)) {
        const int ap = line.indexOf(apMarker);
        if (line.startsWith("mlan0")) {
            const int name = line.indexOf(nameMarker);
            if (name > 0)
                info.ESSID = unquotedName(line.mid(name + nameMarker.size()).trimmed());
        } else if (ap > 0) {
            const QByteArray address = line.mid(ap + apMarker.size()).trimmed();
            // Six pairs and five colons make 12 + 5 = 17 characters; other text, such as
            // "Not-Associated" with 14, is ignored.
            if (address.size() == MAC_TEXT_LENGTH)
                info.Address = QString::fromLatin1(address);
        } else if (ap < 0 && line.startsWith(qualityMarker)) {
            double quality = 0.0;
            if (fractionOf(wordAt(line.mid(qualityMarker.size()).trimmed(), 0), quality)) {
                info.quality = quality;
                haveQuality = true;
            }
            // Has to come before the test below, which returns without waiting for a signal.
            if (!haveSignal)
                haveSignal = signalAfter(line, info.signal);
        }
        // info is not cleared on entry, so a name or address it already held counts here; the
        // quality has to come from this output.
        if (!info.ESSID.isEmpty() && !info.Address.isEmpty() && haveQuality)
            return true;
    }
    return false;
}

QString decodeToolName(const QString &printed)
{
    if (!printed.contains(QLatin1String("\\x")))
        return printed;
    QByteArray bytes;
    int plain = 0; // start of the text not yet copied
    for (int i = 0; i + 3 < printed.size(); ++i) {
        if (printed.at(i) != QLatin1Char('\\') || printed.at(i + 1) != QLatin1Char('x'))
            continue;
        const int high = hexValue(printed.at(i + 2));
        const int low = hexValue(printed.at(i + 3));
        // plain is not moved, so a broken escape is copied later as ordinary text.
        if (high < 0 || low < 0)
            continue;
        // For "Caf\xC3\xA9" this copies "Caf", then the bytes 195 and 169 follow, which together
        // form one accented letter.
        bytes += printed.mid(plain, i - plain).toUtf8();
        bytes.append(char(high * 16 + low));
        i += 3;
        plain = i + 1;
    }
    bytes += printed.mid(plain).toUtf8();
    const QString decoded = QString::fromUtf8(bytes);
    // Bytes that are not valid UTF-8, such as a lone \xFF, do not survive the round trip, and the
    // printed text is returned instead of a damaged name.
    return decoded.toUtf8() == bytes ? decoded : printed;
}

QList<qint64> processIds(const QByteArray &output)
{
    constexpr qint64 LOWEST_ID_TO_END = 11;
    QList<qint64> ids;
    const QByteArray first = output.left(output.indexOf('\n') < 0 ? output.size() : output.indexOf('\n')).trimmed();
    for (const QByteArray &part : first.split(' ')) {
        bool ok = false;
        const qint64 id = part.toLongLong(&ok, 10);
        // "812 9 x" gives 812 alone: 9 is below the limit and x is not a number. Empty output
        // yields one empty part, which fails the conversion too.
        if (ok && id >= LOWEST_ID_TO_END)
            ids.append(id);
    }
    return ids;
}

QString derivedKey(const QByteArray &output)
{
    static const QRegularExpression key(QStringLiteral("\\A[0-9a-fA-F]{64}\\z"));
    for (const QByteArray &line : trimmedLines(output)) {
        if (line.isEmpty() || !line.contains("psk=") || line.contains("#psk="))
            continue;
        const QString value = QString::fromLatin1(line.mid(line.indexOf("psk=") + 4));
        // The first line accepted above decides: a value that is not exactly 64 hex digits gives
        // an empty string, and later lines are not tried.
        return key.match(value).hasMatch() ? value : QString();
    }
    return QString();
}

} // namespace netread
