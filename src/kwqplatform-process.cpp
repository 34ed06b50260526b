// The process runner: every program the system starts goes through the
// three functions at the top of this file, which map the program's device
// path once and never run a shell. The platform start functions and the
// file-system sync are built on them.

#include "kwqplatform.h"

#include <QProcess>

namespace {

// How long a started program may take to reach its own code. A child that
// never gets there (one stuck between fork and exec, as a sanitizer's lock
// held by another thread at the fork can leave it) is killed, so no caller
// waits for it forever.
constexpr int START_WAIT_MS = 10000;
// How long to wait for such a killed child to be reaped.
constexpr int KILL_REAP_MS = 2000;

// Status of a finished blocking run, in the form system() reports it.
int processStatus(const QProcess &proc)
{
    if (proc.error() == QProcess::FailedToStart)
        return 127 << 8;
    if (proc.exitStatus() != QProcess::NormalExit)
        return -1;
    return (proc.exitCode() & 0xff) << 8;
}

} // namespace

void platformStartProcess(QProcess &process, const QString &program, const QStringList &args,
                          QIODevice::OpenMode mode)
{
    process.start(devicePath(program), args, mode);
}

int platformRunProcess(const QString &program, const QStringList &args)
{
    if (program.isEmpty())
        return -1;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    platformStartProcess(proc, program, args);
    if (!proc.waitForStarted(START_WAIT_MS)) {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(KILL_REAP_MS);
            return 127 << 8;
        }
        return processStatus(proc);
    }
    proc.waitForFinished(-1);
    return processStatus(proc);
}

bool platformStartDetached(const QString &program, const QStringList &args, qint64 *pid)
{
    if (pid)
        *pid = 0;
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(devicePath(program), args, QString(), pid);
}

QStringList PlatformProcessArguments(const QStringList &args)
{
    QStringList all;
    if (!platformStr.isEmpty())
        all << QStringLiteral("-platform") << platformStr;
    all << args;
    return all;
}

int RunPlatformProcessArgs(const QString &proc, const QStringList &args)
{
    return platformRunProcess(proc, PlatformProcessArguments(args));
}

bool RunPlatformProcessNonBlockedArgs(const QString &proc, const QStringList &args)
{
    return platformStartDetached(proc, PlatformProcessArguments(args));
}

int RunPlatformProcess(const QString &proc, const QString &param)
{
    if (proc.isEmpty())
        return -1;
    QString text = param.trimmed();
    if (text.endsWith('&')) {
        text.chop(1);
        return RunPlatformProcessNonBlockedArgs(proc, QProcess::splitCommand(text)) ? 0 : (127 << 8);
    }
    return RunPlatformProcessArgs(proc, QProcess::splitCommand(text));
}

bool RunPlatformProcessNonBlocked(const QString &proc, const QString &param)
{
    // No shell runs: a trailing "&" reaches the program as an ordinary
    // argument, as the callers that start the daemons expect.
    return RunPlatformProcessNonBlockedArgs(proc, QProcess::splitCommand(param));
}

int SetGlobalFileSync()
{
    return platformRunProcess(QString::fromLatin1(TOOL_SYNC), QStringList());
}
