// The network tasks' tool runners, pauses, ping and DHCP client (see
// networktools.h).

#include "network/networktools.h"

#include "global.h"
#include "network/networkreaders.h"
#include "network/networktiming.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

namespace nettools {

namespace {

using nettiming::scaledMs;
using nettiming::toolLimitMs;

// Poll step of the pauses and of the wait for ended DHCP clients.
constexpr int PAUSE_STEP_MS = 20;

// Starts the command-line tools of the network tasks through platformRunTool and builds larger
// steps on them: ping loss, default gateway and a DHCP run that first ends older clients of the
// same interface. The runners describe a run by program, arguments and time limit, and the steps
// hand the output to the netread functions. A stop flag passed down through the calls cuts short a
// running tool or a pause; a null flag means that the call cannot be stopped.
QString commandText(const QString &program, const QStringList &args)
{
    return (QStringList(program) + args).join(QLatin1Char(' '));
}

bool isSet(const std::atomic_bool *stop)
{
    return stop && stop->load();
}

// Trace how a tool ended when it did not succeed (debug traces).
void traceEnd(const char *tag, const QString &program, const PlatformToolResult &result)
{
    if (showDebugMsg && !result.succeeded())
        qDebug().noquote() << tag << "run command error:" << program << platformToolEndName(result.end)
                           << result.exitCode;
}

// Target of a symbolic link such as "/proc/self/ns/net" ("net:[4026531992]").
QByteArray linkTarget(const QString &hostPath)
{
    // readlink writes no terminating zero, so the returned length sets the size of the result. A
    // failure gives -1 and thus an empty array.
    char buffer[256];
    const ssize_t n = ::readlink(QFile::encodeName(hostPath).constData(), buffer, sizeof(buffer));
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

// The argument list of a running process, empty when it is gone.
QList<QByteArray> processArguments(qint64 id)
{
    QFile file(devicePath(QString::fromLatin1(PROC_DIR) + QString::number(id) + QStringLiteral("/cmdline")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The kernel ends each argument with a zero byte, so the split leaves an empty item at the
    // end: "udhcpc", "-i", "eth0" arrives as four items and is cut back to three.
    QList<QByteArray> args = file.readAll().split('\0');
    while (!args.isEmpty() && args.last().isEmpty())
        args.removeLast();
    return args;
}

// True when the arguments are a DHCP client's that serves iface.
bool servesInterface(const QList<QByteArray> &args, const QString &iface)
{
    const QByteArray name = iface.toLatin1();
    // The name may stand in any position, so "busybox udhcpc" counts as well as "/sbin/udhcpc".
    const bool isClient = std::any_of(args.begin(), args.end(), [](const QByteArray &a) {
        return a == "udhcpc" || a.endsWith("/udhcpc");
    });
    if (!isClient)
        return false;
    // Four spellings are accepted: "-i eth0", "--interface eth0", "-ieth0" and "--interface=eth0".
    // Names are compared whole, so a client of eth01 does not match eth0.
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray &a = args.at(i);
        if ((a == "-i" || a == "--interface") && i + 1 < args.size() && args.at(i + 1) == name)
            return true;
        if (a == "-i" + name || a == "--interface=" + name)
            return true;
    }
    return false;
}

bool inThisNetworkNamespace(qint64 id)
{
    // An interface of the same name in another network namespace is a different device, so its
    // client must not be taken for one of ours. Processes in one namespace have the same link
    // target.
    const QString proc = QString::fromLatin1(PROC_DIR);
    return linkTarget(devicePath(proc + QString::number(id) + QStringLiteral("/ns/net")))
           == linkTarget(devicePath(proc + QStringLiteral("self/ns/net")));
}

} // namespace

PlatformToolResult runDirect(const char *tag, const QString &program, const QStringList &args,
                             const std::atomic_bool *stop, const DirectRun &options)
{
    if (showNetworkMsg)
        qDebug().noquote() << tag << "use output:" << ('"' + (options.traceArguments ? commandText(program, args) : program) + '"');
    PlatformToolRun run;
    run.program = program;
    run.args = args;
    // A limit of 0 or less selects the common tool limit. A positive one is used as it stands, so
    // the caller must have scaled it already, as runDhcpClient does.
    run.timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : toolLimitMs(nettiming::TOOL_TIMEOUT_MS);
    run.mergeOutput = options.mergeOutput;
    run.input = options.input;
    const PlatformToolResult result = platformRunTool(run, stop);
    if (result.stopped() && showDebugMsg)
        qDebug().noquote() << tag << "kill #1";
    traceEnd(tag, program, result);
    return result;
}

PlatformToolResult runWithFile(const char *tag, const QString &program, const QStringList &args,
                               const std::atomic_bool *stop)
{
    if (showNetworkMsg)
        qDebug().noquote() << tag << "use output with file:" << ('"' + commandText(program, args) + '"');
    const QString dir = applicationFolder(APP_TEMP_DIR);
    QDir().mkpath(dir);
    const QString stamp = platformNow().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss_zzz"));
    QString name = QStringLiteral("%1/procs_%2.out").arg(dir, stamp);

    // Claim a name no other run holds: the first choice, else the second
    // choice with the current seconds and milliseconds.
    int tries = 0;
    QFile claim(name);
    // NewOnly makes the open fail when the file exists. Test and creation are thus one step, and
    // two runs in the same millisecond cannot both claim a name.
    while (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (!claim.exists())
            break; // cannot be created: the tool's start fails below
        if (showDebugMsg)
            qDebug().noquote() << tag << "output with file try:" << tries;
        if (isSet(stop)) {
            PlatformToolResult stopped;
            stopped.end = PlatformToolEnd::Stopped;
            return stopped;
        }
        // The first stamp stays and the suffix follows the clock, so each round forms a new name.
        // After the pause the loop tries this name once more before it forms another.
        name = QStringLiteral("%1/procs_%2__%3.out")
                   .arg(dir, stamp, platformNow().toString(QStringLiteral("ss_zzz")));
        claim.setFileName(name);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        pause(scaledMs(nettiming::FILE_NAME_RETRY_MS), stop);
        ++tries;
    }
    // The empty file stays in place as the claim while the tool is started with its name as
    // output.
    claim.close();

    PlatformToolRun run;
    run.program = program;
    run.args = args;
    run.timeoutMs = toolLimitMs(nettiming::TOOL_TIMEOUT_MS);
    run.outputFile = name;
    PlatformToolResult result = platformRunTool(run, stop);
    if (result.stopped() && showDebugMsg)
        qDebug().noquote() << tag << "kill #1";
    traceEnd(tag, program, result);

    QFile out(name);
    // The file is read whatever the tool's result, so partial output of a failed or stopped run
    // reaches the caller too.
    if (out.open(QIODevice::ReadOnly)) {
        result.output = out.readAll();
        out.close();
    } else if (showNetworkMsg) {
        qDebug().noquote() << tag << "output with file, can not read";
    }
    QFile::remove(name);
    return result;
}

bool runQuiet(const char *tag, const QString &program, const QStringList &args, const std::atomic_bool *stop)
{
    if (showNetworkMsg)
        qDebug().noquote() << tag << "run:" << ('"' + commandText(program, args) + '"');
    PlatformToolRun run;
    run.program = program;
    run.args = args;
    run.timeoutMs = toolLimitMs(nettiming::TOOL_TIMEOUT_MS);
    const PlatformToolResult result = platformRunTool(run, stop);
    // The caller gets no more than a bool, so the reason is logged here regardless of the trace
    // flags.
    if (!result.succeeded())
        qDebug().noquote() << tag << "run command error:" << ('"' + commandText(program, args) + '"')
                           << platformToolEndName(result.end) << result.exitCode;
    return result.succeeded();
}

bool pause(int ms, const std::atomic_bool *stop)
{
    const qint64 started = platformElapsedMs();
    for (;;) {
        // The flag is tested before the time, so a pause that has just run out still gives false
        // when a stop is set.
        if (isSet(stop))
            return false;
        const qint64 left = ms - (platformElapsedMs() - started);
        if (left <= 0)
            return true;
        // Short steps limit how late a stop is noticed, and the rest is worked out from the clock
        // each time, so late wake-ups do not add up. A pause of 50 ms is slept as about 20, 20 and
        // 10.
        QThread::msleep(ulong(qMin<qint64>(left, PAUSE_STEP_MS)));
    }
}

bool packetLoss(const char *tag, double &ratio, const QString &gateway, const std::atomic_bool *stop)
{
    if (showNetworkMsg)
        qDebug().noquote() << tag << "getNetworkPacketRatio start";
    const PlatformToolResult result = runDirect(
        tag, QString::fromLatin1(TOOL_PING), {QStringLiteral("-w"), QStringLiteral("5"), gateway}, stop);
    // The exit code is not tested, because ping also reports failure when no reply comes, and that
    // is a loss to be measured. Only a stop gives false, with ratio left as it was.
    if (result.stopped()) {
        if (showNetworkMsg)
            qDebug().noquote() << tag << "getNetworkPacketRatio end" << 0;
        return false;
    }
    ratio = netread::pingLoss(result.output);
    if (showNetworkMsg)
        qDebug().noquote() << tag << "getNetworkPacketRatio end" << 1;
    return true;
}

bool routeGateway(const char *tag, QString &gateway, const QString &iface, const std::atomic_bool *stop)
{
    const PlatformToolResult result
        = runWithFile(tag, QString::fromLatin1(TOOL_IP), {QStringLiteral("route"), QStringLiteral("show")}, stop);
    // Here a failed tool does matter: without a complete route table no gateway is looked for, and
    // the caller's value stays.
    if (!result.succeeded()) {
        if (showNetworkMsg)
            qDebug().noquote() << tag << "no ip route";
        return false;
    }
    if (showNetworkMsg)
        qDebug().noquote() << tag << "iproute output:" << ('"' + QString::fromUtf8(result.output) + '"');
    return netread::defaultGateway(result.output, iface, gateway);
}

void endDhcpClients(const char *tag, const QString &iface, const std::atomic_bool *stop)
{
    const PlatformToolResult found
        = runDirect(tag, QString::fromLatin1(TOOL_PIDOF), {QStringLiteral("udhcpc")}, stop);
    if (!found.succeeded())
        return; // none running, or the process list could not be read
    QList<qint64> serving;
    // pidof knows only the program name, so the ids are narrowed to the clients of this interface.
    // A client serving eth0 keeps running when mlan0 asks for a lease.
    for (qint64 id : netread::processIds(found.output)) {
        if (servesInterface(processArguments(id), iface) && inThisNetworkNamespace(id))
            serving.append(id);
    }
    if (serving.isEmpty())
        return;
    QStringList ids;
    for (qint64 id : serving)
        ids << QString::number(id);
    qDebug().noquote() << tag << "end DHCP client of" << iface << ids.join(QLatin1Char(' '));
    // No stop flag is passed, so a stop does not cut the kill short. Without a named signal, kill
    // sends SIGTERM, which lets a client end in order.
    runQuiet(tag, QString::fromLatin1(TOOL_KILL), ids, nullptr);

    const qint64 started = platformElapsedMs();
    const int limit = scaledMs(nettiming::CLIENT_END_WAIT_MS);
    // A signalled process may take a moment to go. After the limit, 1000 ms at scale 1.0, the
    // function returns even if a client is left.
    while (platformElapsedMs() - started < limit && !isSet(stop)) {
        // The arguments are read again rather than the id alone, so an id that has passed to
        // another program does not count as a client still running.
        const bool anyLeft = std::any_of(serving.begin(), serving.end(),
                                         [&](qint64 id) { return servesInterface(processArguments(id), iface); });
        if (!anyLeft)
            return;
        QThread::msleep(PAUSE_STEP_MS);
    }
}

DhcpOutcome runDhcpClient(const char *tag, const QString &iface, QString &ip, QString &dns1, QString &dns2,
                          const std::atomic_bool *stop)
{
    DhcpOutcome outcome;
    // Older clients go first so that two of them do not work on one interface.
    endDhcpClients(tag, iface, stop);
    DirectRun options;
    options.timeoutMs = toolLimitMs(nettiming::DHCP_TIMEOUT_MS);
    options.mergeOutput = true;
    // -t 3 limits the discovery attempts and -n makes the client exit when it gets no lease, where
    // it would otherwise go on trying.
    const PlatformToolResult result
        = runDirect(tag, QString::fromLatin1(TOOL_UDHCPC),
                    {QStringLiteral("-t"), QStringLiteral("3"), QStringLiteral("-n"), QStringLiteral("-i"), iface},
                    stop, options);
    if (result.stopped()) {
        outcome.stopped = true;
        return outcome;
    }
    if (!result.succeeded())
        return outcome;
    if (showNetworkMsg) {
        for (const QByteArray &line : result.output.split('\n'))
            qDebug().noquote() << tag << "line:" << QString::fromUtf8(line.trimmed()) << line.trimmed().size();
    }
    // The reader fills dns1 only while it is empty. A caller that passes an old value there would
    // keep it and find the new servers written to dns2, the later over the earlier.
    outcome.lease = netread::dhcpLease(result.output, ip, dns1, dns2);
    if (outcome.lease)
        qDebug().noquote() << tag << "get ip:" << ip;
    if (!dns1.isEmpty())
        qDebug().noquote() << tag << "get DNS:" << ('"' + dns1 + '"') << ('"' + dns2 + '"');
    return outcome;
}

} // namespace nettools
