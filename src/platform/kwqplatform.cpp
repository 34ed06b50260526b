// The platform seam's paths, catalogue lists, serial ports and clock.

#include "kwqplatform.h"

#include <QMutex>
#include <QSerialPortInfo>
#include <QtGlobal>

#include <atomic>
#include <chrono>

namespace {

// A variable that is set but empty counts as set and gives an empty name;
// PlatformProcessArguments() then leaves out the -platform option altogether.
QString initialPlatform()
{
    if (qEnvironmentVariableIsSet("KWQ_PLATFORM"))
        return qEnvironmentVariable("KWQ_PLATFORM");
    return QStringLiteral("eglfs");
}

// Device paths begin with '/', so the root must not end in one, or joining them would double it.
// "/tmp/r//" becomes "/tmp/r", and "/" becomes empty, which means no mapping.
QString normalisedRoot(QString root)
{
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    if (root == QLatin1String("/"))
        root.clear();
    return root;
}

// One non-recursive lock guards the root, the misuse hook and both replaceable clocks. Code that
// holds it must not call deviceRoot() or devicePath(), which take it again, nor run a caller's
// function.
QMutex &seamMutex()
{
    static QMutex m;
    return m;
}

// The environment is read once, on the first call; later changes to KWQ_SYSROOT have no effect,
// and only setDeviceRoot() changes the root. Callers hold seamMutex() while they use the
// reference.
QString &rootStorage()
{
    static QString root = normalisedRoot(qEnvironmentVariable("KWQ_SYSROOT"));
    return root;
}

PlatformPathMisuse &pathMisuseStorage()
{
    static PlatformPathMisuse hook;
    return hook;
}

std::function<QDateTime()> &clockStorage()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QString platformStr = initialPlatform();

// The list is kept by hand: a tool constant added to the catalogue must be added here too, or the
// test root will not learn of it.
QStringList platformSystemTools()
{
    static const char *const tools[] = {
        TOOL_SYNC, TOOL_ECHO, TOOL_SH, TOOL_RM, TOOL_CHMOD, TOOL_KILL, TOOL_DF, TOOL_DATE, TOOL_PING,
        TOOL_PIDOF, TOOL_REBOOT, TOOL_POWEROFF, TOOL_IFCONFIG, TOOL_ROUTE, TOOL_UDHCPC, TOOL_IP,
        TOOL_HWCLOCK, TOOL_IWLIST, TOOL_IWCONFIG, TOOL_WPA_SUPPLICANT, TOOL_WPA_PASSPHRASE,
        TOOL_CHPASSWD, TOOL_PASSWD, TOOL_KILLALL, TOOL_WGET,
    };
    QStringList list;
    for (const char *tool : tools)
        list << QString::fromLatin1(tool);
    return list;
}

QStringList platformRootFolders()
{
    static const char *const folders[] = {
        DEFAULT_APPLICATION_PATH, LOCAL_STORAGE_ROOT, MEDIA_ROOT, "/tmp", "/etc", "/etc/network", "/proc", DEVICE_DIR,
        "/sys", "/var/run",
    };
    QStringList list;
    for (const char *folder : folders)
        list << QString::fromLatin1(folder);
    return list;
}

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
    // Works on a copy of the root, so the lock is free again before the hook below runs and one
    // call sees a single root throughout.
    const QString root = deviceRoot();
    if (root.isEmpty() || !path.startsWith('/'))
        return path;
    // The added '/' limits the match to whole folder names: with the root "/tmp/r", "/tmp/r/etc"
    // is already a host path, but "/tmp/r2" is not and gets the prefix.
    if (path == root || path.startsWith(root + '/')) {
        qWarning("%s %s", DEVICE_PATH_MISUSE_TAG, qUtf8Printable(path));
        PlatformPathMisuse hook;
        {
            // The hook is copied under the lock and called outside it, so it may call the path
            // functions or replace itself without deadlocking.
            QMutexLocker lock(&seamMutex());
            hook = pathMisuseStorage();
        }
        if (hook)
            hook(path);
        return path;
    }
    return root + path;
}

void setPlatformPathMisuseHook(PlatformPathMisuse hook)
{
    QMutexLocker lock(&seamMutex());
    pathMisuseStorage() = std::move(hook);
}

QString deviceDisplayPath(const QString &hostPath)
{
    const QString root = deviceRoot();
    // Cutting by the root's length leaves the leading '/': with the root "/tmp/r", "/tmp/r/etc"
    // becomes "/etc". A path outside the root, or the root itself, comes back unchanged.
    if (!root.isEmpty() && hostPath.startsWith(root + '/'))
        return hostPath.mid(root.size());
    return hostPath;
}

quint16 platformPort(PlatformPort port)
{
    // The local message port's values are the starting point, so its case below has nothing to
    // set.
    const char *variable = "KWQ_LOCAL_PORT";
    quint16 standard = LOCAL_MESSAGE_PORT;
    switch (port) {
    case PlatformPort::LocalMessage:
        break;
    case PlatformPort::RemoteMessage:
        variable = "KWQ_REMOTE_PORT";
        standard = REMOTE_MESSAGE_PORT;
        break;
    case PlatformPort::RemoteUpload:
        variable = "KWQ_UPLOAD_PORT";
        standard = REMOTE_UPLOAD_PORT;
        break;
    case PlatformPort::DiscoveryRequest:
        variable = "KWQ_DISCOVERY_PORT";
        standard = DISCOVERY_REQUEST_PORT;
        break;
    case PlatformPort::DiscoveryAnnounce:
        variable = "KWQ_ANNOUNCE_PORT";
        standard = DISCOVERY_ANNOUNCE_PORT;
        break;
    }
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    // The range is checked on the int before narrowing; 65537 cast straight to quint16 would turn
    // into port 1.
    if (ok && value >= 1 && value <= 65535)
        return quint16(value);
    return standard;
}

QString platformListenAddress()
{
    return qEnvironmentVariable("KWQ_LISTEN_ADDRESS").trimmed();
}

int platformPeriodMs(const char *variable, int standardMs)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    // With a standard of 1000, a value of 200 is used, while 0, 1000, 5000 or text that is not a
    // number gives 1000.
    return ok && value >= 1 && value < standardMs ? value : standardMs;
}

QStringList platformSerialPorts()
{
    // A variable that is set but empty gives an empty list, not the system's ports, so a run can
    // be kept off real hardware. Empty parts, as from a trailing ':', are dropped.
    if (qEnvironmentVariableIsSet("KWQ_SERIAL_PORTS"))
        return qEnvironmentVariable("KWQ_SERIAL_PORTS").split(':', Qt::SkipEmptyParts);
    QStringList ports;
    const auto infos = QSerialPortInfo::availablePorts();
    // systemLocation() gives the full path to open, where portName() would give only the bare
    // name.
    for (const QSerialPortInfo &info : infos)
        ports << info.systemLocation();
    return ports;
}

QDateTime platformNow()
{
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

// ---- the monotonic clock ----

namespace {

// Set while a replacement is installed, so that the real call takes no lock.
std::atomic<bool> elapsedClockReplaced{false};

std::function<qint64()> &elapsedClockStorage()
{
    static std::function<qint64()> clock;
    return clock;
}

// The replacement's reading in milliseconds; false while the real clock runs.
bool replacedElapsedMs(qint64 *ms)
{
    // The usual case ends here with one atomic read, which keeps frequent time readings off the
    // shared lock.
    if (!elapsedClockReplaced.load(std::memory_order_acquire))
        return false;
    std::function<qint64()> clock;
    {
        QMutexLocker lock(&seamMutex());
        clock = elapsedClockStorage();
    }
    // The replacement may have been removed between the flag check and the lock; the empty copy
    // then sends the caller to the real clock.
    if (!clock)
        return false;
    *ms = clock();
    return true;
}

} // namespace

qint64 platformElapsedMs()
{
    qint64 ms = 0;
    if (replacedElapsedMs(&ms))
        return ms;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 platformElapsedUs()
{
    qint64 ms = 0;
    // A replaced clock moves in whole milliseconds: a reading of 12 gives 12000, with nothing
    // finer in between.
    if (replacedElapsedMs(&ms))
        return ms * 1000;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setPlatformElapsedClock(std::function<qint64()> clock)
{
    QMutexLocker lock(&seamMutex());
    // The flag is worked out before the move, since a moved-from function no longer tells whether
    // it was set. A reader that sees the flag early waits for the lock and then finds the new
    // clock in place.
    elapsedClockReplaced.store(bool(clock), std::memory_order_release);
    elapsedClockStorage() = std::move(clock);
}
