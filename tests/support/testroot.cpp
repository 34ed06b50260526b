/*
 * Builds a temporary device root, fills it with shell scripts in place of system tools, and reads
 * back what those scripts wrote. setUp() must come first: it creates g_root, under which the
 * device files and the tool records lie. An installed script runs as its own process and leaves
 * its arguments, input and process id in files under .toolcalls, so the test learns of calls by
 * parsing those files. The misuse list and the skip count gather during the run, and runResult()
 * turns them into the exit code.
 */
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "recordtypes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kwqtest {

namespace {

// Null until setUp() creates it, which recordPath() relies on. Its destruction at program end
// deletes the whole tree, unless KWQ_KEEP_TESTROOT is set.
std::unique_ptr<QTemporaryDir> g_root;

QString recordPath(const QString &devicePath)
{
    // Flattens the device path to one file name: "/sbin/reboot" is recorded in
    // .toolcalls/sbin_reboot.log. Cleaning first makes "/sbin//reboot" find the same record.
    const QString name = QDir::cleanPath(devicePath).mid(1).replace('/', '_');
    return g_root->path() + QStringLiteral("/.toolcalls/") + name + QStringLiteral(".log");
}

} // namespace

QString root()
{
    return g_root ? g_root->path() : QString();
}

QString path(const QString &dev)
{
    return devicePath(dev);
}

bool writeFile(const QString &dev, const QByteArray &content)
{
    const QString p = devicePath(dev);
    QDir().mkpath(QFileInfo(p).absolutePath());
    return writeHostFile(p, content);
}

QByteArray readFile(const QString &dev)
{
    return readHostFile(devicePath(dev));
}

bool writeHostFile(const QString &hostPath, const QByteArray &content)
{
    QFile f(hostPath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QByteArray readHostFile(const QString &hostPath)
{
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void installScript(const QString &dev, const QByteArray &script)
{
    const QString p = devicePath(QDir::cleanPath(dev));
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write stand-in tool %s", qPrintable(p));
    f.write("#!/bin/sh\n");
    f.write(script);
    f.close();
    // A newly created file has no execute permission, so without this the tool could not be
    // started. The file is closed before, as Linux refuses to execute a file still open for
    // writing.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

QByteArray recordingLines(const QString &dev)
{
    const QString rec = recordPath(dev);
    QDir().mkpath(QFileInfo(rec).absolutePath());
    QByteArray script;
    // printf turns the octal escapes into the separator bytes toolCalls() splits on: a call with
    // "-f" and "now" appends -f 0x1f now 0x1f 0x1e and a line feed. A call without arguments still
    // leaves 0x1e and the line feed, so it is counted.
    script += "for a in \"$@\"; do printf '%s\\037' \"$a\"; done >> '" + rec.toUtf8() + "'\n";
    script += "printf '\\036\\n' >> '" + rec.toUtf8() + "'\n";
    return script;
}

void installFakeTool(const QString &dev, int exitCode, const QByteArray &output)
{
    const QString rec = recordPath(dev);
    QByteArray script = recordingLines(dev);
    if (!output.isEmpty()) {
        // The output goes through a file and cat, so its bytes need no shell quoting and may hold
        // quotes or zeros.
        const QString out = rec + QStringLiteral(".out");
        QFile f(out);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(output);
        script += "cat '" + out.toUtf8() + "'\n";
    }
    script += "exit " + QByteArray::number(exitCode) + "\n";
    installScript(dev, script);
}

namespace {

QString scriptDir(const QString &dev)
{
    return recordPath(dev) + QStringLiteral(".d");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

void installScriptedTool(const QString &dev, const QList<FakeRun> &runs, bool recordInput)
{
    const QString rec = recordPath(dev);
    const QString dir = scriptDir(dev);
    // Drops the answers, call counter, process ids and inputs of an earlier installation, so the
    // next call is call 0 again. installFakeTool() in contrast keeps the calls recorded so far.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile::remove(rec);
    for (int i = 0; i < runs.size(); ++i) {
        const FakeRun &run = runs.at(i);
        const QString n = QString::number(i);
        writeBytes(dir + "/out." + n, run.out);
        writeBytes(dir + "/err." + n, run.err);
        writeBytes(dir + "/code." + n, QByteArray::number(run.exitCode));
        // Seconds with three decimals for the shell's sleep: 250 ms becomes "0.250".
        if (run.sleepMs > 0)
            writeBytes(dir + "/sleep." + n, QByteArray::number(run.sleepMs / 1000.0, 'f', 3));
        if (run.hang)
            writeBytes(dir + "/hang." + n, QByteArray());
    }
    const QByteArray d = dir.toUtf8();
    QByteArray script;
    script += "d='" + d + "'\n";
    // The call's number, from 0; the counter lives in a file because each call is a new process.
    script += "n=$(cat \"$d/count\" 2>/dev/null || echo 0)\n";
    script += "echo $((n + 1)) > \"$d/count\"\n";
    script += "echo $$ >> \"$d/pids\"\n";
    script += "for a in \"$@\"; do printf '%s\\037' \"$a\"; done >> '" + rec.toUtf8() + "'\n";
    script += "printf '\\036\\n' >> '" + rec.toUtf8() + "'\n";
    // cat returns only at the end of standard input, so a recording tool answers after its caller
    // has closed that channel.
    if (recordInput)
        script += "cat > \"$d/in.$n\"\n";
    // Calls past the list use its last entry: with three runs, call 5 gets i=2. With no runs i
    // stays 0 and its files are absent, so the tool prints nothing and exits with 0.
    script += "i=$n; [ \"$i\" -ge " + QByteArray::number(qMax(1, int(runs.size()))) + " ] && i="
              + QByteArray::number(qMax(0, int(runs.size()) - 1)) + "\n";
    script += "[ -e \"$d/sleep.$i\" ] && sleep \"$(cat \"$d/sleep.$i\")\"\n";
    script += "cat \"$d/out.$i\" 2>/dev/null\n";
    script += "cat \"$d/err.$i\" >&2 2>/dev/null\n";
    // exec keeps the shell's process id, so the id noted in "pids" is that of the hanging process
    // itself and killing it leaves no child behind.
    script += "[ -e \"$d/hang.$i\" ] && exec sleep 3600\n";
    script += "exit $(cat \"$d/code.$i\" 2>/dev/null || echo 0)\n";
    installScript(dev, script);
}

QList<QByteArray> toolInputs(const QString &dev)
{
    QList<QByteArray> inputs;
    const QString dir = scriptDir(dev);
    // Inputs are numbered without gaps from 0, so the first absent file ends the list; without
    // recordInput the list is empty.
    for (int i = 0;; ++i) {
        QFile f(dir + QStringLiteral("/in.") + QString::number(i));
        if (!f.open(QIODevice::ReadOnly))
            break;
        inputs << f.readAll();
    }
    return inputs;
}

QList<qint64> toolPids(const QString &dev)
{
    QList<qint64> pids;
    QFile f(scriptDir(dev) + QStringLiteral("/pids"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                pids << line.trimmed().toLongLong();
        }
    }
    return pids;
}

bool processAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // The state follows the name in parentheses: "Z" is a zombie.
    const QByteArray text = stat.readAll();
    // The last parenthesis is sought because a process name may itself contain one. A space
    // follows it, which puts the state two characters on.
    const int close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

QList<QStringList> toolCalls(const QString &dev)
{
    QList<QStringList> calls;
    QFile f(recordPath(dev));
    if (!f.open(QIODevice::ReadOnly))
        return calls;
    // Each argument ends in 0x1f, each call in 0x1e and a line feed.
    QList<QByteArray> records = f.readAll().split('\036');
    // What follows the last 0x1e is only a line feed, or a call still being written; neither is a
    // complete record.
    records.removeLast();
    for (QByteArray rec : records) {
        // The line feed that closed the previous call stands at the front of this record.
        if (rec.startsWith('\n'))
            rec.remove(0, 1);
        QList<QByteArray> parts = rec.split('\037');
        // Each argument ends in a separator, so the last part is empty. For a call without
        // arguments it is the only part, which leaves an empty list.
        parts.removeLast();
        QStringList args;
        for (const QByteArray &a : parts)
            args << QString::fromUtf8(a);
        calls << args;
    }
    return calls;
}

void clearToolCalls(const QString &dev)
{
    // Only the arguments are forgotten. A scripted tool keeps its counter: after two calls and a
    // clear, the next call still gets runs[2].
    QFile::remove(recordPath(dev));
}

QString builtProgram(const QString &name)
{
    const QString dir = qEnvironmentVariable("KWQ_BUILD_DIR");
    if (dir.isEmpty())
        return QString();
    for (const QString &sub : {QStringLiteral("/bin/"), QStringLiteral("/")}) {
        const QString p = dir + sub + name;
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return QString();
}

namespace {

// Guards g_misuses, since paths may be mapped on a task's thread while the test's thread takes the
// list.
QMutex g_misuseMutex;
QStringList g_misuses;

} // namespace

QStringList takeDevicePathMisuses()
{
    QMutexLocker lock(&g_misuseMutex);
    QStringList taken;
    // Swapping under the lock reads and empties the list in one step, so no entry added meanwhile
    // is lost.
    taken.swap(g_misuses);
    return taken;
}

bool setUp(const char *argv0)
{
    const QByteArray base = qgetenv("KWQ_SYSROOT");
    if (base.isEmpty()) {
        std::fprintf(stderr,
                     "%s: refusing to run: KWQ_SYSROOT is not set. Tests run only under a "
                     "temporary device root; start them through ctest.\n",
                     argv0);
        return false;
    }
    // QTemporaryDir creates only the last folder of its path, so the base must exist beforehand.
    QDir().mkpath(QString::fromLocal8Bit(base));
    // The X's are replaced by random characters, giving test programs that run side by side
    // separate roots.
    g_root = std::make_unique<QTemporaryDir>(QString::fromLocal8Bit(base) + QStringLiteral("/root-XXXXXX"));
    if (!g_root->isValid()) {
        std::fprintf(stderr, "%s: cannot create a temporary root under %s\n", argv0, base.constData());
        return false;
    }
    if (qEnvironmentVariableIsSet("KWQ_KEEP_TESTROOT"))
        g_root->setAutoRemove(false);
    // Programs started by the test inherit the fresh root.
    qputenv("KWQ_SYSROOT", g_root->path().toLocal8Bit());
    // Must precede the installations below, which place their files through devicePath().
    setDeviceRoot(g_root->path());
    setPlatformPathMisuseHook([](const QString &hostPath) {
        QMutexLocker lock(&g_misuseMutex);
        g_misuses << hostPath;
    });

    // Every system tool of the seam's catalogue gets a recording stand-in,
    // so that a stray call can never reach the real tool.
    for (const QString &tool : platformSystemTools())
        installFakeTool(tool);
    for (const QString &folder : platformRootFolders())
        QDir().mkpath(devicePath(folder));
    // The application path is handed over already mapped, so the folder derived from it goes to
    // mkpath() without another devicePath().
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    // As every program does at start.
    registerRecordTypes();
    return true;
}

namespace {
// QSKIP alone leaves the result of QTest::qExec at 0, so skips are counted here for runResult().
int g_skips = 0;
} // namespace

void noteSkip()
{
    ++g_skips;
}

int runResult(int qtestResult)
{
    // Programs this test started detached have their reapers end first
    // (a thread that ends while the leak checker stops every thread at exit
    // makes the checker fail); one still waiting after a few seconds is a
    // program left running, which does not end with the test.
    if (platformDetachedReapers() > 0) {
        QElapsedTimer reapers;
        reapers.start();
        while (platformDetachedReapers() > 0 && reapers.elapsed() < 3000)
            QThread::msleep(5);
        if (platformDetachedReapers() == 0)
            QThread::msleep(20); // the last one's own end after its count
        else
            std::fprintf(stderr, "note: %d program(s) started detached still run at the test's end\n",
                         platformDetachedReapers());
    }
    // Taken after the wait above, so misuses reported during it count as well. They take
    // precedence over both a pass and a skip.
    const QStringList misuses = takeDevicePathMisuses();
    for (const QString &path : misuses)
        std::fprintf(stderr, "FAIL: a host path was handed to devicePath() as a device path: %s\n", qPrintable(path));
    if (!misuses.isEmpty())
        return 1;
    // A failure outranks a skip: result 0 with two skips gives 77, while result 3 with two skips
    // stays 3.
    return qtestResult == 0 && g_skips > 0 ? SKIP_EXIT_CODE : qtestResult;
}

} // namespace kwqtest
