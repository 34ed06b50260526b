#ifndef KWQ_PROGRAMRUN_H
#define KWQ_PROGRAMRUN_H

// Running a built touchscreen program from the test root's application
// directory, as the device runs it: the program is linked into
// "/opt/Kelvo3D" (a hard link, so that its own folder is the application
// directory), started with the root as KWQ_SYSROOT on the offscreen
// platform, and its output (the log lines) read as it comes.

#include "testroot.h"
#include "waitfor.h"

#include "global.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <memory>

#include <unistd.h>

namespace kwqapp {

// Put the built program into the root's application directory.
inline QString installProgram(const QString &name)
{
    const QString built = kwqtest::builtProgram(name);
    const QString target = applicationPath + QLatin1Char('/') + name;
    if (built.isEmpty())
        return QString();
    if (QFile::exists(target))
        return target;
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) != 0
        && !QFile::copy(built, target))
        return QString();
    return target;
}

// A port free now on loopback, for a program's listening sockets: other
// engineers' test runs share this machine.
inline QString freeTcpPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QString::number(server.serverPort());
}

inline QString freeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return QString::number(socket.localPort());
}

// One run of a program, its standard output and error merged; its
// listening ports are ports the test picked.
class ProgramRun
{
public:
    explicit ProgramRun(const QString &name = QStringLiteral("KWQUI")) : program(installProgram(name))
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KWQ_SYSROOT"), kwqtest::root());
        env.insert(QStringLiteral("KWQ_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("KWQ_SERIAL_PORTS"));
        env.insert(QStringLiteral("KWQ_LOCAL_PORT"), freeTcpPort());
        env.insert(QStringLiteral("KWQ_DISCOVERY_PORT"), freeUdpPort());
        env.insert(QStringLiteral("KWQ_ANNOUNCE_PORT"), freeUdpPort());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(applicationPath);
    }
    ~ProgramRun() { stop(); }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    void setEnv(const QString &key, const QString &value)
    {
        QProcessEnvironment env = process.processEnvironment();
        env.insert(key, value);
        process.setProcessEnvironment(env);
    }

    bool start(const QStringList &args)
    {
        if (program.isEmpty())
            return false;
        process.start(program, QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} + args);
        return process.waitForStarted(10000);
    }

    // Run to the end; the exit code, or -1 when it did not end in time.
    int run(const QStringList &args, int ms = 30000)
    {
        if (!start(args))
            return -1;
        if (!process.waitForFinished(ms))
            return -1;
        output += process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Wait until the output holds text.
    bool waitForOutput(const QByteArray &text, int ms = 30000)
    {
        return kwqtest::waitFor(
            [&] {
                output += process.readAll();
                return output.contains(text) || process.state() == QProcess::NotRunning;
            },
            ms)
               && output.contains(text);
    }

    void stop()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
        output += process.readAll();
    }

    qint64 pid() const { return process.processId(); }

    QString program;
    QProcess process;
    QByteArray output;
};

} // namespace kwqapp

#endif // KWQ_PROGRAMRUN_H
