#ifndef KWQ_NETWORKTOOLS_H
#define KWQ_NETWORKTOOLS_H

// How the network tasks run the system's network tools: the direct runner
// (the tool's output in memory), the file runner (standard output through
// a temporary file of the application directory's "temp" folder), the
// ping, the DHCP client and the pauses between steps. Every tool is a
// device path of the platform catalogue run with an argument list, under a
// time limit and the task's stop flag (seen within 100 ms, when the tool is
// killed). A tool succeeds only when it ends by itself with exit code 0.
// Traces begin with the tag of the task that runs the tool.

#include "kwqplatform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

namespace nettools {

// Options of one direct run.
struct DirectRun {
    int timeoutMs = 0;        // 0: the scaled TOOL_TIMEOUT_MS
    bool mergeOutput = false; // standard error joins standard output
    QByteArray input;         // written to standard input
    bool traceArguments = true; // false: traces show the program alone
};

// Run a tool and keep what it prints.
PlatformToolResult runDirect(const char *tag, const QString &program, const QStringList &args,
                             const std::atomic_bool *stop, const DirectRun &options = DirectRun());
// Run a tool with its standard output going to a temporary file, which is
// read and removed afterwards.
PlatformToolResult runWithFile(const char *tag, const QString &program, const QStringList &args,
                               const std::atomic_bool *stop);

// Run a tool whose output is not needed; true when it exited with code 0.
bool runQuiet(const char *tag, const QString &program, const QStringList &args, const std::atomic_bool *stop);

// Wait ms, in steps short enough to see the stop flag within 100 ms. False
// when the flag cut the pause short.
bool pause(int ms, const std::atomic_bool *stop);

// Packet loss of "ping -w 5 <gateway>" into ratio (100 when the tool gives
// no summary). False only when the stop flag ended it.
bool packetLoss(const char *tag, double &ratio, const QString &gateway, const std::atomic_bool *stop);

// The default-route gateway of an interface from "ip route show" (file
// runner). False when the tool failed or the first default route is not
// the interface's.
bool routeGateway(const char *tag, QString &gateway, const QString &iface, const std::atomic_bool *stop);

// End every DHCP client that serves iface (found with pidof and the
// client's command line, in this network namespace), and wait until they
// have left the process table.
void endDhcpClients(const char *tag, const QString &iface, const std::atomic_bool *stop);

// How a DHCP client run ended.
struct DhcpOutcome {
    bool stopped = false; // the stop flag ended it
    bool lease = false;   // the client exited normally after a lease line
};
// Run "udhcpc -t 3 -n -i <iface>" (after ending the client already serving
// it) and read both of its output channels into ip, dns1 and dns2.
DhcpOutcome runDhcpClient(const char *tag, const QString &iface, QString &ip, QString &dns1, QString &dns2,
                          const std::atomic_bool *stop);

} // namespace nettools

#endif // KWQ_NETWORKTOOLS_H
