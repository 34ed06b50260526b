/*
 * Drives real child processes for the daemon tests. The install helpers put program copies, tool
 * scripts and the settings file into the test root, and the clock helpers return environment
 * entries that Run::start() lays over this process's own environment. HttpPeer runs a Python
 * server as another child, learns its port from the first line it prints, and shares files with it
 * in the root. A test that needs both starts the peer first, writes the settings with its port,
 * and only then starts the program.
 */
#include "auxharness.h"

#include "kwqplatform.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QtTest>

#include <csignal>

namespace auxtest {

namespace {

// The loader only warns about a preload library it cannot find and then runs the program on the
// real clock, so tests need faketimeAvailable() first.
constexpr const char *FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

QString recordFile()
{
    return kwqtest::root() + QStringLiteral("/http-requests.log");
}

QStringList clockBase()
{
    // Sanitizer runtimes want to come first; the preloaded clock is fine
    // behind them.
    // Timed waits on the monotonic clock are left alone as well: the
    // library's own fix for them makes Qt's timed thread waits return at
    // once under a frozen clock, and Qt's teardown at exit then races.
    return {QStringLiteral("LD_PRELOAD=") + QLatin1String(FAKETIME_LIBRARY), QStringLiteral("TZ=UTC"),
            QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC=1"), QStringLiteral("FAKETIME_FORCE_MONOTONIC_FIX=0"),
            QStringLiteral("FAKETIME_NO_CACHE=1"),
            QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1:fast_unwind_on_malloc=0")};
}

} // namespace

QString applicationDir()
{
    return kwqtest::path(QString::fromLatin1(DEFAULT_APPLICATION_PATH));
}

QString installProgram(const QString &name)
{
    const QString built = kwqtest::builtProgram(name);
    if (built.isEmpty()) {
        qWarning("%s is not built", qPrintable(name));
        return QString();
    }
    const QString copy = applicationDir() + QLatin1Char('/') + name;
    // QFile::copy() refuses to overwrite an existing file.
    QFile::remove(copy);
    if (!QFile::copy(built, copy)) {
        qWarning("cannot copy %s", qPrintable(name));
        return QString();
    }
    return copy;
}

void installSystemPidof()
{
    const QByteArray root = kwqtest::root().toUtf8();
    // Joins the matching ids with single blanks and prints nothing when none match. A program
    // whose copy was replaced while it ran still counts, since its link then reads as the old path
    // plus " (deleted)". The root's path must not contain a single quote.
    kwqtest::installScript(QString::fromLatin1(TOOL_PIDOF),
                           "kept=''\n"
                           "for pid in $(pidof \"$@\"); do\n"
                           "  case \"$(readlink /proc/$pid/exe)\" in\n"
                           "    '" + root + "'/*) kept=\"$kept${kept:+ }$pid\" ;;\n"
                           "  esac\n"
                           "done\n"
                           "[ -n \"$kept\" ] && echo \"$kept\"\n"
                           "exit 0\n");
}

void installSystemShell()
{
    kwqtest::installScript(QString::fromLatin1(TOOL_SH), "exec /bin/sh \"$@\"\n");
}

void writeServiceSettings(quint16 port, int requestTimeoutMs)
{
    // The text is joined without escaping, so TIME_SUFFIX must stay free of quotes and
    // backslashes.
    QByteArray json = "{\"update_host\": \"127.0.0.1:" + QByteArray::number(port) + "\", \"cloud_host\": \"\", "
                      "\"time_suffix\": \"" + QByteArray(TIME_SUFFIX) + "\"";
    if (requestTimeoutMs > 0)
        json += ", \"request_timeout_ms\": " + QByteArray::number(requestTimeoutMs);
    json += "}";
    QVERIFY(kwqtest::writeHostFile(applicationDir() + QStringLiteral("/config/services.cfg"), json));
}

bool faketimeAvailable()
{
    return QFileInfo::exists(QString::fromLatin1(FAKETIME_LIBRARY));
}

QStringList frozenClock(const QString &when)
{
    return clockBase() << QStringLiteral("FAKETIME=") + when;
}

QStringList scriptedClock(const QString &specFile)
{
    // With FAKETIME_NO_CACHE=1 from clockBase() the file is read again on each time call, so
    // rewriting it moves the clock of a running program.
    return clockBase() << QStringLiteral("FAKETIME_TIMESTAMP_FILE=") + specFile;
}

// ---- Run ----

Run::~Run()
{
    kill();
}

bool Run::start(const QString &program, const QStringList &args, const QStringList &environment)
{
    process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Cut at the first '=' only, so the value may hold more of them, as the ASAN_OPTIONS entry
    // does. An entry replaces an inherited variable of the same name.
    for (const QString &entry : environment) {
        const int eq = entry.indexOf(QLatin1Char('='));
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    process->setProcessEnvironment(env);
    process->start(program, args);
    return process->waitForStarted(5000);
}

bool Run::waitForEnd(int ms)
{
    if (!process)
        return true;
    // waitForFinished() returns false for a process that has already ended, which would look like
    // a time-out.
    if (process->state() == QProcess::NotRunning)
        return true;
    return process->waitForFinished(ms);
}

bool Run::running() const
{
    return process && process->state() != QProcess::NotRunning;
}

int Run::exitCode() const
{
    return process && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

qint64 Run::pid() const
{
    return process ? process->processId() : 0;
}

QByteArray Run::output()
{
    // readAll() empties the process's buffer, so the pieces are kept and each call returns the
    // whole text.
    if (process)
        collected += process->readAll();
    return collected;
}

void Run::kill()
{
    if (running()) {
        process->kill();
        process->waitForFinished(5000);
    }
    output();
}

// ---- HttpPeer ----

HttpPeer::~HttpPeer()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool HttpPeer::start()
{
    // The reply file has to exist before the first GET comes in.
    setReply(QByteArray());
    return launch({QStringLiteral("--reply"), replyFile()});
}

bool HttpPeer::startBlackhole()
{
    return launch({QStringLiteral("--blackhole")});
}

bool HttpPeer::startStream(qint64 bytes)
{
    return launch({QStringLiteral("--stream"), QString::number(bytes)});
}

bool HttpPeer::launch(const QStringList &mode)
{
    // Lines left by an earlier peer in this root would otherwise be counted by requests().
    QFile::remove(recordFile());
    const QString script = QStringLiteral(KWQ_TEST_SOURCE_DIR "/tests/support/py/httppeer.py");
    process.start(QStringLiteral("python3"), QStringList{script, QStringLiteral("--record"), recordFile()} + mode,
                  QIODevice::ReadOnly);
    if (!process.waitForStarted(5000))
        return false;
    QByteArray line;
    // The line may come in pieces, and the 10 s limit holds for each wait, not for the total.
    // "port 8080" gives 8080; text that is not a number gives 0 and so a failed start.
    while (!line.contains('\n') && process.waitForReadyRead(10000))
        line += process.readAllStandardOutput();
    if (!line.startsWith("port "))
        return false;
    listenPort = quint16(line.mid(5).trimmed().toUInt());
    return listenPort != 0;
}

QString HttpPeer::replyFile() const
{
    return kwqtest::root() + QStringLiteral("/http-reply.bin");
}

void HttpPeer::setReply(const QByteArray &body)
{
    QVERIFY(kwqtest::writeHostFile(replyFile(), body));
}

QStringList HttpPeer::requests() const
{
    QStringList lines = QString::fromLatin1(kwqtest::readHostFile(recordFile())).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

} // namespace auxtest
