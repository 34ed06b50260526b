/*
 * Creates a named network namespace with the "ip" tool, runs programs inside it and clears it away
 * again. Membership is not tracked by parentage: a process belongs when its /proc link names the
 * namespace's inode, which also finds children of the started programs. That lookup needs the
 * namespace's file, so processes are ended before the name is deleted.
 */
#include "netns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwqtest {

namespace {

// How long an ended process may take to leave.
constexpr int END_WAIT_MS = 3000;

QString namespaceFile(const QString &name)
{
    return QStringLiteral("/run/netns/") + name;
}

QByteArray linkTarget(const QString &path)
{
    char buffer[256];
    // readlink adds no terminating zero, hence the explicit length. A failed read gives an empty
    // result, which matches no namespace.
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof(buffer));
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

} // namespace

QString systemProgram(const QString &name)
{
    // Searches fixed folders instead of PATH, which may lack the sbin folders.
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

bool runProgram(const QString &program, const QStringList &args, QByteArray *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(5000) || !p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    const QByteArray out = p.readAll();
    // Filled on a non-zero exit too, but left untouched when the program fails to start or times
    // out.
    if (output)
        *output = out;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s %s: %s", qPrintable(program), qPrintable(args.join(' ')), out.constData());
        return false;
    }
    return true;
}

NetNamespace::NetNamespace(const QString &label)
    : nsName(QStringLiteral("kwq%1%2").arg(label).arg(QCoreApplication::applicationPid()))
{
    if (::geteuid() != 0 || systemProgram(QStringLiteral("ip")).isEmpty())
        return;
    // A namespace of an earlier run of this process id is stale: replace it.
    if (QFile::exists(namespaceFile(nsName))) {
        endProcesses();
        runProgram(systemProgram(QStringLiteral("ip")), {QStringLiteral("netns"), QStringLiteral("del"), nsName});
    }
    made = runProgram(systemProgram(QStringLiteral("ip")), {QStringLiteral("netns"), QStringLiteral("add"), nsName})
           && ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")});
}

NetNamespace::~NetNamespace()
{
    if (!made)
        return;
    endProcesses();
    // The kill went by process id, behind QProcess's back; waiting lets each object notice the end
    // and reap its child before it is destroyed.
    for (const std::unique_ptr<QProcess> &p : started)
        p->waitForFinished(END_WAIT_MS);
    started.clear();
    runProgram(systemProgram(QStringLiteral("ip")), {QStringLiteral("netns"), QStringLiteral("del"), nsName});
}

bool NetNamespace::ip(const QStringList &args) const
{
    return runProgram(systemProgram(QStringLiteral("ip")), QStringList{QStringLiteral("-n"), nsName} + args);
}

qint64 NetNamespace::start(const QString &program, const QStringList &args, const QByteArray &readyLine, int waitMs)
{
    // "ip netns exec" replaces itself by the program: the id is the program's.
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(systemProgram(QStringLiteral("ip")),
             QStringList{QStringLiteral("netns"), QStringLiteral("exec"), nsName, program} + args);
    if (!p->waitForStarted(5000))
        return 0;
    const qint64 pid = p->processId();
    if (!readyLine.isEmpty()) {
        QElapsedTimer clock;
        clock.start();
        QByteArray seen;
        // Output can arrive in pieces, so it is gathered until the text appears anywhere in it,
        // the time is up or the program ends.
        while (!seen.contains(readyLine) && clock.elapsed() < waitMs && p->state() == QProcess::Running) {
            p->waitForReadyRead(100);
            seen += p->readAll();
        }
        if (!seen.contains(readyLine)) {
            qWarning("%s did not get ready: %s", qPrintable(program), seen.constData());
            p->kill();
            p->waitForFinished(2000);
            return 0;
        }
    }
    // Keeping the object keeps the program alive: destroying a QProcess kills its running process.
    started.push_back(std::move(p));
    return pid;
}

bool NetNamespace::enter() const
{
    const int fd = ::open(QFile::encodeName(namespaceFile(nsName)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // setns moves just the calling thread; threads that already run stay where they are. The
    // descriptor is not needed once the move is done.
    const bool ok = ::setns(fd, CLONE_NEWNET) == 0;
    ::close(fd);
    return ok;
}

QList<qint64> NetNamespace::processes() const
{
    QList<qint64> ids;
    struct stat st;
    if (::stat(QFile::encodeName(namespaceFile(nsName)).constData(), &st) != 0)
        return ids;
    // The file's inode is the number in the /proc links: inode 4026532281 gives
    // "net:[4026532281]".
    const QByteArray target = "net:[" + QByteArray::number(qulonglong(st.st_ino)) + "]";
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        // Entries such as "self" fail the number conversion. This process is left out so that
        // endProcesses() does not kill the test itself after enter().
        if (ok && pid != QCoreApplication::applicationPid()
            && linkTarget(QStringLiteral("/proc/%1/ns/net").arg(pid)) == target)
            ids << pid;
    }
    return ids;
}

void NetNamespace::endProcesses() const
{
    QList<qint64> ids = processes();
    for (qint64 pid : ids)
        ::kill(pid_t(pid), SIGKILL);
    QElapsedTimer clock;
    clock.start();
    // SIGKILL takes effect asynchronously, so this polls every 20 ms until no process is left, for
    // about three seconds at most.
    while (!processes().isEmpty() && clock.elapsed() < END_WAIT_MS)
        QThread::msleep(20);
}

} // namespace kwqtest
