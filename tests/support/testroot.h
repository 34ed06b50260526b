#ifndef KWQ_TESTROOT_H
#define KWQ_TESTROOT_H

// Test harness: every test executable runs under a fresh temporary device
// root filled with stand-in system tools. The tools record their argument
// lists and answer what a test tells them, so no test can reach the real
// machine's tools. A test executable started without KWQ_SYSROOT refuses
// to run.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

namespace kwqtest {

// The temporary root of this run (also the seam's root).
QString root();
// A device path mapped into the root; same as devicePath().
QString path(const QString &devicePath);
// Create the parent folders of a device path and write a file there.
bool writeFile(const QString &devicePath, const QByteArray &content);
QByteArray readFile(const QString &devicePath);
// The same for a path on this machine (a host path, such as one the code
// under test hands back), used as it is: the folder must exist. The reader
// gives an empty array when the file cannot be read.
bool writeHostFile(const QString &hostPath, const QByteArray &content);
QByteArray readHostFile(const QString &hostPath);

// Install a stand-in tool at a device path (for example "/sbin/reboot").
// Each call appends its arguments to the tool's record, prints `output`
// and exits with `exitCode`.
void installFakeTool(const QString &devicePath, int exitCode = 0, const QByteArray &output = QByteArray());
// Shell lines that record a call of the tool at devicePath the way the
// stand-ins do, to begin a script of installScript with.
QByteArray recordingLines(const QString &devicePath);
// Install a tool whose body is the given POSIX shell script.
void installScript(const QString &devicePath, const QByteArray &script);
// One answer of a scripted stand-in tool.
struct FakeRun {
    QByteArray out;    // printed on standard output
    QByteArray err;    // printed on standard error
    int exitCode = 0;
    int sleepMs = 0;   // waited before answering
    bool hang = false; // after answering, waits until it is killed
};
// Install a stand-in that answers its n-th call with runs[n], and every
// call after the list with its last entry. It records its arguments (as
// installFakeTool does) and its process id; with recordInput also what it
// reads from standard input until its end.
void installScriptedTool(const QString &devicePath, const QList<FakeRun> &runs, bool recordInput = false);
// What a scripted stand-in read from standard input, one entry per call.
QList<QByteArray> toolInputs(const QString &devicePath);
// Process ids of a scripted stand-in's calls, in order.
QList<qint64> toolPids(const QString &devicePath);
// True while a process with this id exists (a zombie counts as gone).
bool processAlive(qint64 pid);

// The recorded calls of a stand-in tool, one argument list per call.
QList<QStringList> toolCalls(const QString &devicePath);
void clearToolCalls(const QString &devicePath);

// Path of a program built by this project (in the build tree), or empty.
QString builtProgram(const QString &name);

// Create the root, the stand-in tools and the application directory.
// Returns false (after printing why) when KWQ_SYSROOT is not set.
bool setUp(const char *argv0);

// Host paths handed to devicePath() as device paths since the start or the
// last call; taking them clears the list. Whatever is still listed when
// the program ends fails it (runResult), so a code path that maps a path
// twice cannot pass unnoticed.
QStringList takeDevicePathMisuses();

// A test that cannot run skips through KWQ_SKIP_MISSING (something the
// set-up installs or the build makes is absent: the test command fails on
// it) or KWQ_SKIP_MACHINE (this machine cannot do it: no root, no network
// namespaces, a file system without sparse files). Either way the program
// ends with SKIP_EXIT_CODE once nothing failed, so CTest shows it skipped.
constexpr int SKIP_EXIT_CODE = 77;
void noteSkip();
// The program's exit code for the result of QTest::qExec (a failure when
// devicePath() was misused, see takeDevicePathMisuses).
int runResult(int qtestResult);

} // namespace kwqtest

#define KWQ_SKIP_MISSING(reason)                                                \
    do {                                                                        \
        kwqtest::noteSkip();                                                    \
        QSKIP(qPrintable(QStringLiteral("missing: ") + QString(reason)));       \
    } while (false)
#define KWQ_SKIP_MACHINE(reason)                                                \
    do {                                                                        \
        kwqtest::noteSkip();                                                    \
        QSKIP(qPrintable(QStringLiteral("machine: ") + QString(reason)));       \
    } while (false)

// Qt Test main that first builds the temporary root and refuses to run
// without one.
#define KWQ_TEST_MAIN(TestObject)                                   \
    int main(int argc, char *argv[])                                \
    {                                                               \
        if (!kwqtest::setUp(argv[0]))                               \
            return 2;                                               \
        QCoreApplication app(argc, argv);                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                    \
        TestObject tc;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return kwqtest::runResult(QTest::qExec(&tc, argc, argv)); \
    }

// The same with a widget application (offscreen platform in tests).
#define KWQ_TEST_GUI_MAIN(TestObject)                               \
    int main(int argc, char *argv[])                                \
    {                                                               \
        if (!kwqtest::setUp(argv[0]))                               \
            return 2;                                               \
        QApplication app(argc, argv);                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                    \
        TestObject tc;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return kwqtest::runResult(QTest::qExec(&tc, argc, argv)); \
    }

#endif // KWQ_TESTROOT_H
