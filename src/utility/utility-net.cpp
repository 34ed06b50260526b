// Network and device queries: interface addresses from the kernel (through
// the platform seam's interface query), the routing table, the resolver
// configuration and the video4linux device list, plus writing whole buffers
// to sockets and running a command to its end (through the seam's process
// runner). Device files are the seam's catalogue constants, mapped through
// devicePath().

#include "utility.h"

#include "kwqplatform.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>

namespace {

// One line of the routing table is read at most this long.
constexpr int ROUTE_LINE_SIZE = 1024;

// The kernel's name of a video device: "video0" or "video" and a decimal
// number of 1 or more without leading zeros.
bool isVideoDeviceName(const QString &name)
{
    // The anchors \A and \z tie the match to the whole name; a closing $ would also accept a name
    // that ends in a newline. "video0" and "video12" pass, "video01" and "video1a" do not.
    static const QRegularExpression rx(QStringLiteral("\\Avideo(0|[1-9][0-9]*)\\z"));
    return rx.match(name).hasMatch();
}

// Ask the kernel for an IPv4 address of an interface through the seam and
// give it as dotted-quad text.
InterfaceQuery queryInterfaceAddress(const char *net_dev, InterfaceAddress which, QString &result)
{
    QByteArray address;
    const InterfaceQuery outcome = platformInterfaceQuery(QByteArray(net_dev), which, &address);
    if (outcome != InterfaceQuery::Ok)
        return outcome;
    // inet_ntop takes no length and reads four bytes for AF_INET, so an answer of another size
    // must be turned away first. The result is written only on success; on failure the caller's
    // text stays as it was.
    if (address.size() != 4)
        return InterfaceQuery::Failed;
    char text[INET_ADDRSTRLEN] = {0};
    if (!::inet_ntop(AF_INET, address.constData(), text, sizeof(text)))
        return InterfaceQuery::Failed;
    result = QString::fromLatin1(text);
    return InterfaceQuery::Ok;
}

// The run of digits and dots that begins at pos.
QByteArray addressRunAt(const QByteArray &text, int pos)
{
    int end = pos;
    while (end < text.size() && ((text.at(end) >= '0' && text.at(end) <= '9') || text.at(end) == '.'))
        ++end;
    return text.mid(pos, end - pos);
}

// A template because the two socket classes share no base that offers this error() call. The
// caller's buffer is consumed as the socket accepts bytes: if 6 of 10 bytes go through and the
// next write fails, 6 is returned and the last 4 remain in the buffer. The socket must not be null
// unless the buffer is empty.
template <typename Socket>
int sendWholeBuffer(Socket *socket, QByteArray &buffer)
{
    if (buffer.size() < 1)
        return 0;
    int sent = 0;
    while (!buffer.isEmpty()) {
        const qint64 written = socket->write(buffer);
        // Zero counts as failure too, since the loop would otherwise spin on a socket that accepts
        // nothing.
        if (written < 1) {
            qDebug() << "[Utility]" << "Send Buffer error" << int(socket->error()) << socket->errorString();
            return sent;
        }
        buffer.remove(0, int(written));
        sent += int(written);
    }
    return sent;
}

} // namespace

bool Utility::CheckIPValid(QString str)
{
    static const QRegularExpression rx(QRegularExpression::anchoredPattern(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)")));
    return rx.match(str).hasMatch();
}

int Utility::GetNetworkIP(const char *net_dev, QString &result)
{
    if (!net_dev) {
        qDebug() << "[Utility]" << "illegal call function SetGeneralIP!";
        return 0;
    }
    switch (queryInterfaceAddress(net_dev, InterfaceAddress::Ip, result)) {
    case InterfaceQuery::Ok:
        return 1;
    case InterfaceQuery::NoSocket:
        qDebug() << "[Utility]" << "open socket failed";
        return 0;
    case InterfaceQuery::Failed:
        break;
    }
    qDebug() << "[Utility]" << "SIOCGIFADDR socket failed";
    return 0;
}

bool Utility::GetNetworkMask(const char *net_dev, QString &result)
{
    const bool ok = net_dev && queryInterfaceAddress(net_dev, InterfaceAddress::Netmask, result) == InterfaceQuery::Ok;
    if (!ok)
        qDebug() << "[Utility]" << "SIOCGIFADDR socket failed";
    return ok;
}

// True means that the table could be read, not that a gateway was found: without a matching route
// the result is set to an empty string. On false the result is left untouched.
bool Utility::GetNetworkGateway(const char *net_dev, QString &result)
{
    if (!net_dev)
        return false;
    FILE *fp = std::fopen(QFile::encodeName(devicePath(QString::fromLatin1(ROUTE_TABLE_FILE))).constData(), "r");
    if (!fp) {
        qDebug() << "[Utility]" << "fopen error";
        return false;
    }
    char line[ROUTE_LINE_SIZE];
    char iface[ROUTE_LINE_SIZE];
    const size_t devLen = std::strlen(net_dev);
    QString gateway;
    // The first line holds the column headings.
    if (std::fgets(line, sizeof(line), fp)) {
        while (std::fgets(line, sizeof(line), fp)) {
            unsigned int dest = 0;
            unsigned int gate = 0;
            // The width 1023 leaves room for the terminator in iface and has to follow
            // ROUTE_LINE_SIZE. The destination is parsed only to reach the gateway in the third
            // column.
            if (std::sscanf(line, "%1023s\t%X\t%X", iface, &dest, &gate) != 3)
                continue;
            // A zero gateway marks a directly connected network, so the scan goes on to the next
            // line.
            if (std::strncmp(iface, net_dev, devLen) != 0 || gate == 0)
                continue;
            // The lowest byte is the first part of the address: 0101A8C0 gives 192.168.1.1.
            gateway = QString::asprintf("%d.%d.%d.%d", int(gate & 0xff), int((gate >> 8) & 0xff),
                                        int((gate >> 16) & 0xff), int((gate >> 24) & 0xff));
            break;
        }
    }
    std::fclose(fp);
    result = gateway;
    return true;
}

// Fills the outputs in file order. With fewer than two entries the remaining outputs keep their
// old values, and the return is still true.
bool Utility::GetNetworkDNS(QString &result1, QString &result2)
{
    QFile file(devicePath(QString::fromLatin1(RESOLVER_FILE)));
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("%s open error \n", "GetNetworkDNS");
        std::fflush(stdout);
        return false;
    }
    QByteArray text = file.readAll();
    file.close();
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    if (text.isEmpty()) {
        std::printf("%s read file len error \n", "GetNetworkDNS");
        std::fflush(stdout);
        return false;
    }

    static const QByteArray keyword("nameserver");
    QString *outputs[2] = {&result1, &result2};
    int from = 0;
    for (QString *out : outputs) {
        const int at = text.indexOf(keyword, from);
        if (at < 0)
            break;
        // The character right after the keyword is skipped, whatever it is.
        const int start = qMin(at + keyword.size() + 1, text.size());
        const QByteArray run = addressRunAt(text, start);
        *out = QString::fromLatin1(run);
        from = start + run.size();
    }
    return true;
}

QStringList Utility::GetAvaliableCameraDevices()
{
    QStringList kernelNames;
    const QDir sys(devicePath(QString::fromLatin1(VIDEO4LINUX_DIR)));
    // The names are collected here first, so that a node in the device directory counts only if
    // the kernel lists it as well.
    const QStringList sysEntries = sys.entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : sysEntries) {
        if (isVideoDeviceName(name))
            kernelNames << name;
    }

    QStringList devices;
    const QDir dev(devicePath(QString::fromLatin1(DEVICE_DIR)));
    // Device nodes are neither regular files nor directories to QDir; without the System filter
    // they would be left out. Sorting is by text, so "video10" comes before "video2".
    const QStringList devEntries = dev.entryList(QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : devEntries) {
        // The path is built from the plain constant, not from the mapped directory that was
        // listed.
        if (isVideoDeviceName(name) && kernelNames.contains(name))
            devices << QString::fromLatin1(DEVICE_DIR) + name;
    }
    return devices;
}

// Display numbers start at 1: "/dev/video0" becomes "Camera-1". Names that do not begin with
// "video" come back without their directory.
QString Utility::GetCameraName(QString cameraPath)
{
    const QString name = GetFileName(cameraPath);
    if (name.startsWith(QLatin1String("video"))) {
        const int n = name.mid(5).toInt();
        if (n >= 0)
            return QStringLiteral("Camera-%1").arg(n + 1);
    }
    return name;
}

int Utility::SendBuffer(QTcpSocket *socket, QByteArray &buffer)
{
    return sendWholeBuffer(socket, buffer);
}

int Utility::SendBuffer(QLocalSocket *socket, QByteArray &buffer)
{
    return sendWholeBuffer(socket, buffer);
}

// Splits at spaces and honours double quotes, but no shell is involved, so pipes, redirections and
// wildcards reach the program as plain arguments. A blank command runs nothing.
void Utility::RunCommandBlocked(QString cmd)
{
    QStringList args = QProcess::splitCommand(cmd);
    if (args.isEmpty())
        return;
    const QString program = args.takeFirst();
    RunCommandBlocked(program, args);
}

void Utility::RunCommandBlocked(const QString &program, const QStringList &args)
{
    platformRunProcess(program, args);
}

QString Utility::PlainIPAddress(const QString &quad)
{
    QStringList parts = quad.split(QLatin1Char('.'));
    for (QString &part : parts)
        part = QString::number(part.toInt());
    return parts.join(QLatin1Char('.'));
}
