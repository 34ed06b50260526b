/*
 * Maps device paths onto this machine, supplies the clock and the serial port list, starts
 * programs with the platform plugin argument and writes the back-light level. The root and the
 * clock live in function-local statics behind one mutex; readers take copies under the lock.
 * devicePath() asks for the root on each call, so a path mapped before setDeviceRoot() keeps the
 * old root. The blocking starts wait without a time limit and return a status shaped like
 * system()'s, while a detached start tells only whether the program was launched.
 */
#include "kwqplatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSerialPortInfo>
#include <QtGlobal>

namespace {

QString initialPlatform()
{
    // A variable that is set but empty gives an empty name, and PlatformProcessArguments() then
    // adds no "-platform" pair.
    if (qEnvironmentVariableIsSet("KWQ_PLATFORM"))
        return qEnvironmentVariable("KWQ_PLATFORM");
    return QStringLiteral("eglfs");
}

QString normalisedRoot(QString root)
{
    // The size test leaves a lone "/" for the next step, which turns it into the empty root:
    // "/tmp/r//" becomes "/tmp/r", and "/" means no prefix.
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    if (root == QLatin1String("/"))
        root.clear();
    return root;
}

// rootStorage() and clockStorage() return bare references, so their callers hold this lock while
// using them. It is not recursive: code that holds it must not call deviceRoot().
QMutex &seamMutex()
{
    static QMutex m;
    return m;
}

QString &rootStorage()
{
    static QString root = normalisedRoot(qEnvironmentVariable("KWQ_SYSROOT"));
    return root;
}

std::function<QDateTime()> &clockStorage()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// Status of a finished blocking start, in the form system() reports it.
int processStatus(QProcess &proc)
{
    // Tested first, because a program that never started has no exit status worth reading. An exit
    // code of 3 comes out as 3 << 8 = 768.
    if (proc.error() == QProcess::FailedToStart)
        return 127 << 8;
    if (proc.exitStatus() != QProcess::NormalExit)
        return -1;
    return (proc.exitCode() & 0xff) << 8;
}

} // namespace

QString platformStr = initialPlatform();

QString deviceRoot()
{
    QMutexLocker lock(&seamMutex());
    return rootStorage();
}

void setDeviceRoot(const QString &root)
{
    QMutexLocker lock(&seamMutex());
    rootStorage() = normalisedRoot(root);
}

QString devicePath(const QString &path)
{
    const QString root = deviceRoot();
    if (root.isEmpty() || !path.startsWith('/'))
        return path;
    // Mapping a path twice changes nothing. The added slash keeps neighbours apart: with root
    // "/tmp/r", "/tmp/r/sys" stays as it is, but "/tmp/rx" becomes "/tmp/r/tmp/rx".
    if (path == root || path.startsWith(root + '/'))
        return path;
    return root + path;
}

QString deviceDisplayPath(const QString &hostPath)
{
    const QString root = deviceRoot();
    if (!root.isEmpty() && hostPath.startsWith(root + '/'))
        return hostPath.mid(root.size());
    return hostPath;
}

QStringList platformSerialPorts()
{
    // Set but empty gives no ports at all and does not fall back to the system list.
    if (qEnvironmentVariableIsSet("KWQ_SERIAL_PORTS"))
        return qEnvironmentVariable("KWQ_SERIAL_PORTS").split(':', Qt::SkipEmptyParts);
    QStringList ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports << info.systemLocation();
    return ports;
}

QDateTime platformNow()
{
    // The clock is copied under the lock and called after its release, so a clock that itself
    // calls deviceRoot() does not deadlock.
    std::function<QDateTime()> clock;
    {
        QMutexLocker lock(&seamMutex());
        clock = clockStorage();
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void setPlatformClock(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&seamMutex());
    clockStorage() = std::move(clock);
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
    if (proc.isEmpty())
        return -1;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(proc, PlatformProcessArguments(args));
    if (!p.waitForStarted(-1))
        return processStatus(p);
    // -1 lifts QProcess's default limit of 30 seconds, which would cut the wait for a long-running
    // program short.
    p.waitForFinished(-1);
    return processStatus(p);
}

bool RunPlatformProcessNonBlockedArgs(const QString &proc, const QStringList &args)
{
    if (proc.isEmpty())
        return false;
    return QProcess::startDetached(proc, PlatformProcessArguments(args));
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
    QProcess p;
    p.start(devicePath(QStringLiteral("/bin/./sync")), QStringList());
    if (!p.waitForStarted(-1))
        return processStatus(p);
    p.waitForFinished(-1);
    return processStatus(p);
}

int SetScreenBrightness(int level)
{
    QFile file(devicePath(QString::fromLatin1(BACKLIGHT_FILE)));
    // Opening for writing would create a missing file, so its absence has to be found first.
    if (!file.exists()) {
        qDebug("[Platform] backlight cfg is not found");
        return -1;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    // Level 2 writes "4" and a newline; a higher level gives a smaller number.
    const QByteArray value = QByteArray::number(6 - level) + '\n';
    return file.write(value) == value.size() ? 0 : -1;
}
