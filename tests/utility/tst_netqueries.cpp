// Network and device queries: address checks, interface addresses in a
// private network namespace, routing table and resolver fixtures, camera
// discovery, whole-buffer socket writes and commands run without a shell.

#include "kwqplatform.h"
#include "testroot.h"
#include "utility/utility.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QtTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Capture what a call prints on standard output.
template <typename F>
QByteArray captureStdout(F &&call)
{
    // Text printed earlier may still sit in stdio's buffer. Flushing it here sends it to the real
    // output instead of into the capture file.
    std::fflush(stdout);
    // The file removes itself when this function returns, on the early return too.
    QTemporaryFile tmp;
    if (!tmp.open())
        return QByteArray("<no temporary file>");
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(tmp.handle(), STDOUT_FILENO);
    call();
    // Flush while descriptor 1 still points at the file. Text left in the buffer would otherwise
    // come out on the restored output and be missing from the result.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its file offset with tmp, and the captured writes moved
    // that offset to the end. Without going back to the start, readAll would find nothing.
    tmp.seek(0);
    return tmp.readAll();
}

// Create a tap interface of the given name in the calling thread's network
// namespace; it lives while the returned descriptor is open.
int createTap(const char *name, QString &why)
{
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile. An inherited copy would
    // keep the interface alive after the caller closes its own.
    const int fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        why = QStringLiteral("cannot open /dev/net/tun: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof(ifr));
    // IFF_TAP asks for an Ethernet-level device, and IFF_NO_PI leaves out the extra header before
    // each frame.
    ifr.ifr_flags = IFF_TAP | IFF_NO_PI;
    // Copying at most IFNAMSIZ - 1 bytes into the zeroed structure keeps the name terminated,
    // whatever its length.
    std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
    if (::ioctl(fd, TUNSETIFF, &ifr) < 0) {
        // The reason is built before the descriptor is closed, because close may change errno.
        why = QStringLiteral("cannot create interface %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return -1;
    }
    // Ownership passes to the caller. Closing the descriptor removes the interface, as nothing
    // here makes it persistent.
    return fd;
}

// Sets one IPv4 value of an interface. SIOCSIFADDR and SIOCSIFNETMASK both read a socket address
// from the same place in ifreq, so ifr_addr serves either request. The address must be dotted
// text, and false means that the socket or the request failed.
bool setInterfaceAddress(const char *name, unsigned long request, const char *addr)
{
    // The socket is only a handle for the ioctl and sends nothing. It belongs to the calling
    // thread's network namespace, so a caller that wants the private one must have entered it
    // before.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof(ifr));
    std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
    struct sockaddr_in sin;
    std::memset(&sin, 0, sizeof(sin));
    sin.sin_family = AF_INET;
    ::inet_pton(AF_INET, addr, &sin.sin_addr);
    // ifr_addr is declared as a generic sockaddr, so the IPv4 form is copied over it byte by byte
    // instead of being assigned.
    std::memcpy(&ifr.ifr_addr, &sin, sizeof(sin));
    const bool ok = ::ioctl(fd, request, &ifr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

class TestNetQueries : public QObject
{
    Q_OBJECT

private slots:
    void checkIPValid_data();
    void checkIPValid();
    void interfaceQueriesInPrivateNamespace();
    void interfaceQueriesThroughTheHook_data();
    void interfaceQueriesThroughTheHook();
    void gateway_data();
    void gateway();
    void gatewayWithoutRoutingTable();
    void dns_data();
    void dns();
    void dnsFailuresKeepOutputs();
    void cameraDevices();
    void cameraName_data();
    void cameraName();
    void sendBufferWritesEverything();
    void sendBufferReportsRefusal();
    void runCommandUsesNoShell();
    void runCommandWaitsForTheEnd();
};

void TestNetQueries::checkIPValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "192.168.1.255" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    // Up to three digits per part are accepted, with leading zeros. The row "four digits" below is
    // refused although 0001 has the value 1, so the digit count matters as well as the range.
    QTest::newRow("leading zeros") << "010.001.0.1" << true;
    QTest::newRow("255") << "255.255.255.255" << true;
    QTest::newRow("256") << "256.1.1.1" << false;
    QTest::newRow("three parts") << "1.2.3" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("leading blank") << " 1.2.3.4" << false;
    QTest::newRow("trailing blank") << "1.2.3.4 " << false;
    QTest::newRow("four digits") << "1.2.3.0001" << false;
    QTest::newRow("sign") << "+1.2.3.4" << false;
    QTest::newRow("empty") << "" << false;
    // A pattern that ends in $ would accept this text, since $ also matches just before a final
    // line break.
    QTest::newRow("trailing newline") << "1.2.3.4\n" << false;
}

void TestNetQueries::checkIPValid()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Utility::CheckIPValid(text), valid);
}

// The queries run on a thread of their own in a fresh network namespace
// that holds tap interfaces named like the device's: "eth0" with an address,
// "mlan0" without one. The namespace ends with the thread.
void TestNetQueries::interfaceQueriesInPrivateNamespace()
{
    QString why;
    // Each starting value differs from the result checked below: -1 is neither 0 nor 1, and the
    // flags start as the opposite of what is expected. A query that was never run therefore cannot
    // pass.
    int ipRet = -1, mlanRet = -1, missingRet = -1, nullRet = -1;
    bool maskOk = false, mlanMaskOk = true, nullMaskOk = true;
    QString ip, mask, mlanIp = "kept", missingIp = "kept";
    // The lambda writes to this function's locals by reference, so they may be read only after the
    // join.
    std::thread worker([&] {
        // unshare moves only the calling thread to the new namespace. The test's main thread keeps
        // the machine's network.
        if (::unshare(CLONE_NEWNET) != 0) {
            why = QStringLiteral("no private network namespace (unshare: %1); run as root")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        const int eth = createTap("eth0", why);
        // The second interface is tried only after the first succeeded, so the reason for the
        // first failure is not overwritten.
        const int mlan = eth >= 0 ? createTap("mlan0", why) : -1;
        if (eth >= 0 && mlan >= 0) {
            // The address has to come first, because Linux refuses a netmask for an interface that
            // has no address yet.
            if (!setInterfaceAddress("eth0", SIOCSIFADDR, "192.168.7.23")
                || !setInterfaceAddress("eth0", SIOCSIFNETMASK, "255.255.255.0")) {
                why = QStringLiteral("cannot set an address in the namespace");
            } else {
                ipRet = Utility::GetNetworkIP("eth0", ip);
                maskOk = Utility::GetNetworkMask("eth0", mask);
                mlanRet = Utility::GetNetworkIP("mlan0", mlanIp);
                // This query gets the same output string as the one before, so a single comparison
                // with "kept" covers both. The wlan9 and null-name queries share missingIp in the
                // same way.
                mlanMaskOk = Utility::GetNetworkMask("mlan0", mlanIp);
                missingRet = Utility::GetNetworkIP("wlan9", missingIp);
                nullRet = Utility::GetNetworkIP(nullptr, missingIp);
                nullMaskOk = Utility::GetNetworkMask(nullptr, missingIp);
            }
        }
        if (eth >= 0)
            ::close(eth);
        if (mlan >= 0)
            ::close(mlan);
    });
    // Five messages for the five queries that must fail. QtTest also fails the test if an
    // announced message does not arrive, so a new failing query in the worker needs its own entry
    // here.
    QTest::ignoreMessage(QtDebugMsg, "[Utility] SIOCGIFADDR socket failed");
    QTest::ignoreMessage(QtDebugMsg, "[Utility] SIOCGIFADDR socket failed");
    QTest::ignoreMessage(QtDebugMsg, "[Utility] SIOCGIFADDR socket failed");
    QTest::ignoreMessage(QtDebugMsg, "[Utility] illegal call function SetGeneralIP!");
    QTest::ignoreMessage(QtDebugMsg, "[Utility] SIOCGIFADDR socket failed");
    // Joining makes the worker's writes visible here and ends its use of the locals.
    worker.join();
    // A reason is set only when the setup failed. The queries did not run then, and the variables
    // still hold their starting values, so nothing below could be compared.
    if (!why.isEmpty())
        KWQ_SKIP_MACHINE(QStringLiteral("interface queries not tested: ") + why);

    QCOMPARE(ipRet, 1);
    QCOMPARE(ip, QStringLiteral("192.168.7.23"));
    QVERIFY(maskOk);
    QCOMPARE(mask, QStringLiteral("255.255.255.0"));
    // No address, no interface, no name: failure and the output is kept.
    QCOMPARE(mlanRet, 0);
    QVERIFY(!mlanMaskOk);
    QCOMPARE(mlanIp, QStringLiteral("kept"));
    QCOMPARE(missingRet, 0);
    QCOMPARE(nullRet, 0);
    QVERIFY(!nullMaskOk);
    QCOMPARE(missingIp, QStringLiteral("kept"));
}

void TestNetQueries::interfaceQueriesThroughTheHook_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("address");
    // "kept" is the text the result holds before the query, so a row that expects it demands that
    // a failed query leaves its output alone.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    const int ok = int(InterfaceQuery::Ok);
    const int noSocket = int(InterfaceQuery::NoSocket);
    const int failed = int(InterfaceQuery::Failed);

    // The hook delivers the address as raw bytes in reading order: C0 A8 07 17 is 192.168.7.23.
    // The explicit length matters for the netmask row, whose last byte is zero.
    QTest::newRow("address") << "ip" << ok << QByteArray("\xC0\xA8\x07\x17", 4) << "192.168.7.23" << "";
    QTest::newRow("address, no socket") << "ip" << noSocket << QByteArray() << "kept"
                                        << "[Utility] open socket failed";
    QTest::newRow("address, refused") << "ip" << failed << QByteArray() << "kept"
                                      << "[Utility] SIOCGIFADDR socket failed";
    // The hook reports success but delivers two bytes instead of four. The query has to treat that
    // as a failure, with the same message as a refusal.
    QTest::newRow("address of a wrong size") << "ip" << ok << QByteArray("\x01\x02", 2) << "kept"
                                             << "[Utility] SIOCGIFADDR socket failed";
    QTest::newRow("netmask") << "mask" << ok << QByteArray("\xFF\xFF\xF0\x00", 4) << "255.255.240.0" << "";
    QTest::newRow("netmask, no socket") << "mask" << noSocket << QByteArray() << "kept"
                                        << "[Utility] SIOCGIFADDR socket failed";
    QTest::newRow("hardware address") << "mac" << ok << QByteArray("\x02\x1A\x2B\x3C\x4D\xFE", 6)
                                      << "02:1a:2b:3c:4d:fe" << "";
    // The hardware address is returned and not written to a parameter, so its failure shows as an
    // empty string instead of "kept". It prints no message.
    QTest::newRow("hardware address, refused") << "mac" << failed << QByteArray() << "" << "";
}

// The queries ask the seam's hook, which answers for the kernel; each gets
// its interface name and the address it asks for, and an empty hook
// restores the kernel's answer.
void TestNetQueries::interfaceQueriesThroughTheHook()
{
    QFETCH(QString, query);
    QFETCH(int, outcome);
    QFETCH(QByteArray, address);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    QList<QPair<QByteArray, InterfaceAddress>> asked;
    // The hook captures locals by reference and must not outlive this function. It records each
    // question before it gives the row's answer.
    setPlatformInterfaceQuery([&](const QByteArray &name, InterfaceAddress which, QByteArray *out) {
        asked << qMakePair(name, which);
        *out = address;
        return InterfaceQuery(outcome);
    });
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QString result = QStringLiteral("kept");
    // Hardware is the default because the last branch below does not set it.
    InterfaceAddress which = InterfaceAddress::Hardware;
    bool succeeded = false;
    if (query == QLatin1String("ip")) {
        succeeded = Utility::GetNetworkIP("eth0", result) == 1;
        which = InterfaceAddress::Ip;
    } else if (query == QLatin1String("mask")) {
        succeeded = Utility::GetNetworkMask("eth0", result);
        which = InterfaceAddress::Netmask;
    } else {
        result = Utility::GetMACAddress("eth0");
        succeeded = !result.isEmpty();
    }
    // The hook is taken out before the first comparison. QCOMPARE returns from the function when
    // it fails, which would leave a hook installed that refers to dead locals.
    setPlatformInterfaceQuery(nullptr);
    QCOMPARE(result, expected);
    // An Ok from the hook is not enough for success: the row with the wrong size has outcome Ok
    // but expects "kept", so the query must report failure.
    QCOMPARE(succeeded, outcome == int(InterfaceQuery::Ok) && expected != QLatin1String("kept"));
    // Exactly one question per query, so neither a retry nor a second lookup goes unnoticed.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first, QByteArray("eth0"));
    QVERIFY(asked.first().second == which);

    // Restored: the kernel answers again (the loopback interface has no
    // hardware address).
    QCOMPARE(Utility::GetMACAddress("lo"), QStringLiteral("00:00:00:00:00:00"));
}

// The table gives addresses as hexadecimal numbers in the byte order of a little-endian machine,
// so the pairs read backwards: 0101A8C0 is C0 A8 01 01, which is 192.168.1.1.
void TestNetQueries::gateway_data()
{
    const QByteArray head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("dev");
    QTest::addColumn<QString>("expected");

    // The first eth0 line has the gateway 00000000, which does not count as a match. The search
    // must go on to the second line.
    QTest::newRow("default route")
        << head + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                  "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
        << "eth0" << "192.168.1.1";
    // The usable gateway belongs to mlan0 and must not be reported for eth0. The answer is an
    // empty text, yet the call still returns true.
    QTest::newRow("only zero gateways")
        << head + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                  "mlan0\t00000000\t010AA8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
        << "eth0" << "";
    QTest::newRow("other interface")
        << head + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                  "mlan0\t00000000\t010AA8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
        << "mlan0" << "192.168.10.1";
    // The interface is compared by the start of its name, so the alias eth0:1 answers for eth0.
    // FE01000A reads backwards as 0A 00 01 FE, which is 10.0.1.254.
    QTest::newRow("name prefix matches")
        << head + "eth0:1\t00000000\tFE01000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n" << "eth0" << "10.0.1.254";
    // The line "zz" has no gateway field and is passed over. Of the two complete lines the earlier
    // wins: 0201A8C0 is 192.168.1.2. Four fields are enough for a line to count.
    QTest::newRow("first match wins, short lines skipped")
        << head + "eth0\tzz\n"
                  "eth0\t00000000\t0201A8C0\t0003\n"
                  "eth0\t00000000\t0301A8C0\t0003\n"
        << "eth0" << "192.168.1.2";
    // This table has no heading, so its only route stands where the heading would be and is
    // skipped.
    QTest::newRow("heading line is never a route")
        << QByteArray("eth0\t00000000\t0101A8C0\n") << "eth0" << "";
    // A name of 1500 letters must neither match eth0 nor upset the reading of the line.
    QTest::newRow("overlong name")
        << head + QByteArray(1500, 'e') + "\t00000000\t0101A8C0\n" << "eth0" << "";
}

void TestNetQueries::gateway()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, dev);
    QFETCH(QString, expected);
    QVERIFY(kwqtest::writeFile("/proc/net/route", table));
    // The starting text shows that a readable table without a match clears the output: rows that
    // expect "" would otherwise find "stale".
    QString result = QStringLiteral("stale");
    QVERIFY(Utility::GetNetworkGateway(dev.toLatin1().constData(), result));
    QCOMPARE(result, expected);
}

void TestNetQueries::gatewayWithoutRoutingTable()
{
    // gateway() writes this file for its rows, so it has to go before the missing table can be
    // tested.
    QFile::remove(kwqtest::path("/proc/net/route"));
    // A missing table leaves the output as it was, unlike a table without a match, which empties
    // it.
    QString result = QStringLiteral("kept");
    QTest::ignoreMessage(QtDebugMsg, "[Utility] fopen error");
    QVERIFY(!Utility::GetNetworkGateway("eth0", result));
    QCOMPARE(result, QStringLiteral("kept"));
    // No interface name: refused without reading anything.
    QVERIFY(!Utility::GetNetworkGateway(nullptr, result));
    QCOMPARE(result, QStringLiteral("kept"));
}

// The rows pin down a plain text search: the keyword is found anywhere, one separator follows it,
// and the address is what comes next. "unchanged" marks an output that must not be written, while
// "" marks one that is written with an empty text.
void TestNetQueries::dns_data()
{
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("one server") << QByteArray("nameserver 8.8.8.8\n") << "8.8.8.8" << "unchanged";
    // There are two outputs, so the third server is ignored.
    QTest::newRow("two servers")
        << QByteArray("# generated\nsearch lan\nnameserver 192.168.1.1\nnameserver 1.1.1.1\nnameserver 9.9.9.9\n")
        << "192.168.1.1" << "1.1.1.1";
    QTest::newRow("no line break at the end") << QByteArray("nameserver 10.0.0.1") << "10.0.0.1" << "unchanged";
    // Only one blank is skipped. The second ends the address before it begins, so the first output
    // becomes empty.
    QTest::newRow("two blanks") << QByteArray("nameserver  8.8.4.4\n") << "" << "unchanged";
    QTest::newRow("ipv6 server") << QByteArray("nameserver fe80::1\nnameserver 8.8.8.8\n") << "" << "8.8.8.8";
    // Comment lines get no special treatment: the keyword counts here too, and the blank after the
    // address ends it.
    QTest::newRow("inside a comment") << QByteArray("# nameserver 1.2.3.4 old\n") << "1.2.3.4" << "unchanged";
    QTest::newRow("keyword at the very end") << QByteArray("search lan\nnameserver") << "" << "unchanged";
    QTest::newRow("no server") << QByteArray("search lan\n") << "unchanged" << "unchanged";
    // The length 40 covers both 19-byte lines, the zero byte between them and the literal's own
    // terminator. Without it the array would stop at the zero byte and the second server would not
    // reach the file.
    QTest::newRow("text ends at a zero byte")
        << QByteArray("nameserver 1.1.1.1\n\0nameserver 2.2.2.2\n", 40) << "1.1.1.1" << "unchanged";
}

void TestNetQueries::dns()
{
    QFETCH(QByteArray, conf);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(kwqtest::writeFile("/etc/resolv.conf", conf));
    QString r1 = QStringLiteral("unchanged");
    QString r2 = QStringLiteral("unchanged");
    // The call succeeds for each row, even without a server. Only the outputs tell whether an
    // address was found.
    QVERIFY(Utility::GetNetworkDNS(r1, r2));
    QCOMPARE(r1, first);
    QCOMPARE(r2, second);
}

void TestNetQueries::dnsFailuresKeepOutputs()
{
    QString r1 = QStringLiteral("a"), r2 = QStringLiteral("b");
    bool ok = true;
    // The file holds 20 bytes but begins with a zero byte, so as text it is empty. That counts as
    // a length error although the file can be read.
    QVERIFY(kwqtest::writeFile("/etc/resolv.conf", QByteArray("\0nameserver 1.1.1.1\n", 20)));
    QByteArray out = captureStdout([&] { ok = Utility::GetNetworkDNS(r1, r2); });
    QVERIFY(!ok);
    QCOMPARE(out, QByteArray("GetNetworkDNS read file len error \n"));

    QFile::remove(kwqtest::path("/etc/resolv.conf"));
    out = captureStdout([&] { ok = Utility::GetNetworkDNS(r1, r2); });
    QVERIFY(!ok);
    QCOMPARE(out, QByteArray("GetNetworkDNS open error \n"));
    // Checked after both failures, so neither the empty text nor the missing file may touch the
    // outputs.
    QCOMPARE(r1, QStringLiteral("a"));
    QCOMPARE(r2, QStringLiteral("b"));
}

void TestNetQueries::cameraDevices()
{
    const QString sys = kwqtest::path("/sys/class/video4linux");
    const QString dev = kwqtest::path("/dev");
    QDir(sys).removeRecursively();
    QVERIFY(QDir().mkpath(sys));
    QVERIFY(QDir().mkpath(dev));
    // Kernel entries are links to device folders on the device; folders do as well.
    QVERIFY(QDir().mkpath(kwqtest::path("/sys/devices/v4l/video0")));
    QVERIFY(QFile::link(kwqtest::path("/sys/devices/v4l/video0"), sys + "/video0"));
    // A camera needs both a kernel entry and a device node. video7 has only the entry and video3
    // only the node; video00 and videoX have both but are refused for their names.
    for (const char *name : {"video2", "video10", "video00", "videoX", "video", "video7"})
        QVERIFY(QDir().mkpath(sys + "/" + name));
    // Device nodes: FIFOs stand in for character devices.
    for (const char *name : {"video0", "video2", "video10", "video00", "video3", "videoX"}) {
        // Nodes left by an earlier run would make mkfifo fail with EEXIST.
        const QByteArray p = QFile::encodeName(dev + "/" + name);
        ::unlink(p.constData());
        // A FIFO can be made without the privilege that a character device requires.
        QVERIFY2(::mkfifo(p.constData(), 0600) == 0, p.constData());
    }
    // The result is sorted as text, so video10 comes before video2, and the paths are given
    // without the test root.
    QCOMPARE(Utility::GetAvaliableCameraDevices(),
             (QStringList{"/dev/video0", "/dev/video10", "/dev/video2"}));

    // The nodes in /dev stay in place, so the empty list shows that they do not count without
    // kernel entries.
    QDir(sys).removeRecursively();
    QVERIFY(Utility::GetAvaliableCameraDevices().isEmpty());
}

void TestNetQueries::cameraName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The shown number is the device number plus one: video0 gives Camera-1 and video12 gives
    // Camera-13.
    QTest::newRow("video0") << "/dev/video0" << "Camera-1";
    QTest::newRow("video2") << "/dev/video2" << "Camera-3";
    QTest::newRow("video12") << "/dev/video12" << "Camera-13";
    // A suffix that is not a number counts as 0, hence Camera-1. A negative number, as in the next
    // row, gives back the bare device name instead.
    QTest::newRow("not a number") << "/dev/videoX" << "Camera-1";
    QTest::newRow("negative") << "/dev/video-3" << "video-3";
    QTest::newRow("other device") << "/dev/mjpeg0" << "mjpeg0";
    QTest::newRow("bare name") << "video1" << "Camera-2";
}

void TestNetQueries::cameraName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(Utility::GetCameraName(path), name);
}

void TestNetQueries::sendBufferWritesEverything()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, which the client then asks for.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(client.waitForConnected(5000));
    QVERIFY(server.waitForNewConnection(5000));
    // The accepted socket is a child of the server and goes with it, so it is not deleted here.
    QTcpSocket *peer = server.nextPendingConnection();

    QByteArray empty;
    QCOMPARE(Utility::SendBuffer(&client, empty), 0);

    QByteArray payload(1 << 20, '\0');
    // 31 is odd, so i * 31 runs through all 256 byte values before it repeats. Most lost or
    // shifted pieces would therefore show in the comparison.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 31);
    // SendBuffer empties the buffer it is given, so the payload is kept apart for the comparison.
    QByteArray buffer = payload;
    QCOMPARE(Utility::SendBuffer(&client, buffer), payload.size());
    QVERIFY(buffer.isEmpty());
    QByteArray received;
    QElapsedTimer t;
    t.start();
    // No event loop runs here, so both ends are driven by turns: the client pushes out queued
    // bytes, then the peer reads and makes room for more. The ten-second limit ends the loop if
    // data stops coming.
    while (received.size() < payload.size() && t.elapsed() < 10000) {
        client.waitForBytesWritten(50);
        // waitForReadyRead reports only new data. The second test picks up bytes that already
        // arrived before the wait.
        if (peer->waitForReadyRead(50) || peer->bytesAvailable())
            received += peer->readAll();
    }
    QCOMPARE(received, payload);

    QLocalServer local;
    // The process id keeps test runs at the same time from using one another's socket.
    const QString name = QStringLiteral("kwq-sendbuffer-%1").arg(QCoreApplication::applicationPid());
    // A socket file left by a crashed run with the same id would make listen fail.
    QLocalServer::removeServer(name);
    QVERIFY(local.listen(name));
    QLocalSocket lclient;
    lclient.connectToServer(name);
    QVERIFY(lclient.waitForConnected(5000));
    QVERIFY(local.waitForNewConnection(5000));
    QLocalSocket *lpeer = local.nextPendingConnection();
    QByteArray frame("frame-bytes");
    QCOMPARE(Utility::SendBuffer(&lclient, frame), 11);
    QVERIFY(frame.isEmpty());
    QVERIFY(lclient.waitForBytesWritten(5000));
    QByteArray lreceived;
    // At most 100 rounds of 50 ms, so about five seconds before the comparison fails.
    for (int i = 0; i < 100 && lreceived.size() < 11; ++i) {
        lpeer->waitForReadyRead(50);
        lreceived += lpeer->readAll();
    }
    QCOMPARE(lreceived, QByteArray("frame-bytes"));
}

// Neither socket was ever connected, so Qt refuses the write with a warning of its own and
// SendBuffer adds its message. The result is 0 and the buffer stays whole, so a caller still has
// the unsent data.
void TestNetQueries::sendBufferReportsRefusal()
{
    QTcpSocket closed;
    QByteArray buffer("unsent");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QIODevice::write.*device not open"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] Send Buffer error -?\\d+ \".*\"$"));
    QCOMPARE(Utility::SendBuffer(&closed, buffer), 0);
    QCOMPARE(buffer, QByteArray("unsent"));

    QLocalSocket lclosed;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QIODevice::write.*device not open"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] Send Buffer error -?\\d+ \".*\"$"));
    // The same buffer is used again, since the first refusal must have left it complete.
    QCOMPARE(Utility::SendBuffer(&lclosed, buffer), 0);
    QCOMPARE(buffer, QByteArray("unsent"));
}

void TestNetQueries::runCommandUsesNoShell()
{
    const QString ifconfig = QStringLiteral("/sbin/./ifconfig");
    const QString reboot = QStringLiteral("/sbin/./reboot");
    // Old records are cleared so that the counts below cover only this test's calls.
    kwqtest::clearToolCalls(ifconfig);
    kwqtest::clearToolCalls(reboot);
    // The line is split at blanks, and the double quotes hold "my net" together. A shell would end
    // the command at the semicolon, run id and start reboot; here those pieces must arrive as
    // ordinary arguments.
    Utility::RunCommandBlocked(QStringLiteral("/sbin/./ifconfig eth0 \"my net\" up; /sbin/./reboot $(id) &"));
    Utility::RunCommandBlocked(ifconfig, {QStringLiteral("mlan0"), QStringLiteral("`reboot`")});
    // An empty command starts nothing, with or without arguments, so the count below stays at two.
    Utility::RunCommandBlocked(QString());
    Utility::RunCommandBlocked(QString(), {QStringLiteral("x")});
    const QList<QStringList> calls = kwqtest::toolCalls(ifconfig);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0), (QStringList{"eth0", "my net", "up;", "/sbin/./reboot", "$(id)", "&"}));
    QCOMPARE(calls.at(1), (QStringList{"mlan0", "`reboot`"}));
    // The name of this tool appeared in both commands, yet only as an argument, so it must have no
    // recorded call.
    QVERIFY(kwqtest::toolCalls(reboot).isEmpty());
    // A missing program is no crash and no hang.
    Utility::RunCommandBlocked(QStringLiteral("/sbin/./no-such-tool -x"));
}

void TestNetQueries::runCommandWaitsForTheEnd()
{
    const QString marker = kwqtest::path("/tmp/run-blocked-done");
    // A marker from an earlier run would let the test pass without any waiting.
    QFile::remove(marker);
    // The script writes its marker only after 0.3 seconds. The file can exist right after the call
    // only if the call waited for the program to end.
    kwqtest::installScript("/usr/bin/./slowtool", "sleep 0.3\necho done > '" + marker.toUtf8() + "'\n");
    Utility::RunCommandBlocked(QStringLiteral("/usr/bin/./slowtool"));
    QVERIFY(QFile::exists(marker));
}

KWQ_TEST_MAIN(TestNetQueries)
#include "tst_netqueries.moc"
