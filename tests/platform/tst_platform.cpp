// The platform seam: paths, the catalogue and the test root made from it,
// the process runner and the start functions built on it, the application
// directory's layout, the back-light, the clock, and the test harness's
// root guard.

#include "global.h"
#include "kwqplatform.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// Armed, a child made by fork() stalls and then ends without running its
// program: the child that a lock held by another thread at the fork (one of
// a sanitizer's allocator, say) leaves behind.
std::atomic_bool stallForkedChildren{false};

// The fork handler runs in the child before fork() returns there, and the child's copy of the flag
// holds the value it had at the fork. Only sleep and _exit are called, both allowed in the child
// of a threaded process. _exit also skips exit handlers and buffered output copied from the
// parent.
void stallForkedChild()
{
    if (stallForkedChildren.load()) {
        ::sleep(20);
        ::_exit(127);
    }
}

} // namespace

// Qt Test runs these slots one after another in one process, so the environment, platformStr, the
// application path and the replaceable clocks carry over from test to test. A failed check returns
// from its slot at once, which is why several tests put a changed global back before they compare
// anything.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void rootGuardRefusesWithoutRoot();
    void devicePathPrefixesRoot();
    void testRootFollowsTheCatalogue();
    void devrootMakesTheCatalogueFolders();
    void applicationLayout();
    void printCacheDescriptionAtEitherPlace();
    void runnerMapsOnlyTheProgram();
    void runnerTalksToAStartedProgram();
    void startFunctions_data();
    void startFunctions();
    void trailingAmpersandRunsInBackground();
    void detachedStartPassesAmpersandOn();
    void emptyProgramStartsNothing();
    void blockingStartReturnsExitStatus();
    void nonBlockingStartReportsFailure();
    void startsCannotStallBeforeExec();
    void detachedProgramIsReapedWhenItEnds();
    void blockingRunGivesAnEmptyInput();
    void fileSyncRunsTheSyncTool();
    void brightnessWritesInvertedLevel();
    void brightnessWithoutBacklightFile();
    void serialPortsFromEnvironment();
    void endpointsFromEnvironment_data();
    void endpointsFromEnvironment();
    void clockCanBeReplaced();
    void elapsedClockCanBeReplaced();
    void terminalWriteCanBeReplaced();
};

// The test program starts itself again with KWQ_SYSROOT taken out of the child's environment. The
// child has to end by itself with code 2 and say why on standard error.
void TestPlatform::rootGuardRefusesWithoutRoot()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KWQ_SYSROOT"));
    p.setProcessEnvironment(env);
    // Naming a different test keeps a child that got past the guard from coming back here and
    // starting yet another child.
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("devicePathPrefixesRoot")});
    QVERIFY(p.waitForFinished(20000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("refusing to run"));
}

void TestPlatform::devicePathPrefixesRoot()
{
    const QString root = kwqtest::root();
    QVERIFY(!root.isEmpty());
    QCOMPARE(devicePath(QStringLiteral("/sys/fsl_otp/HW_OCOTP_CFG0")), root + "/sys/fsl_otp/HW_OCOTP_CFG0");
    // Only absolute paths get the root in front; a relative one comes back unchanged.
    QCOMPARE(devicePath(QStringLiteral("relative/file")), QStringLiteral("relative/file"));
    // The list must be empty before the deliberate misuse below, so that the single entry found
    // afterwards can only come from that call.
    QVERIFY(kwqtest::takeDevicePathMisuses().isEmpty());
    // A path already mapped is not mapped twice, and the call is reported.
    QCOMPARE(devicePath(root + "/etc/resolv.conf"), root + "/etc/resolv.conf");
    QCOMPARE(kwqtest::takeDevicePathMisuses(), QStringList{root + "/etc/resolv.conf"});
    // The reverse direction: the root is cut off again for display.
    QCOMPARE(deviceDisplayPath(root + "/media/sda1"), QStringLiteral("/media/sda1"));
    // applicationPath already contains the root, so paths built from it must not go through
    // devicePath() again.
    QCOMPARE(applicationPath, root + "/opt/Kelvo3D");
}

void TestPlatform::testRootFollowsTheCatalogue()
{
    const QStringList tools = platformSystemTools();
    QVERIFY(tools.contains(QString::fromLatin1(TOOL_SYNC)));
    // A set drops duplicates, so equal sizes mean that no tool is listed twice.
    QCOMPARE(QSet<QString>(tools.begin(), tools.end()).size(), tools.size());
    for (const QString &tool : tools) {
        QVERIFY2(tool.startsWith('/'), qPrintable(tool));
        QVERIFY2(QFileInfo(devicePath(tool)).isExecutable(), qPrintable(tool));
    }
    for (const QString &folder : platformRootFolders())
        QVERIFY2(QFileInfo(devicePath(folder)).isDir(), qPrintable(folder));
    // applicationFolder() returns a path with the root already in it, so this check does without
    // devicePath().
    QVERIFY(QFileInfo(applicationFolder(APP_CONFIG_DIR)).isDir());
}

void TestPlatform::devrootMakesTheCatalogueFolders()
{
    const QString devroot = kwqtest::builtProgram(QStringLiteral("devroot"));
    if (devroot.isEmpty())
        KWQ_SKIP_MISSING("devroot is not built");
    // The target lies inside the test root, and the tool builds a second, separate tree below it.
    const QString target = kwqtest::path(QStringLiteral("/tmp/devroot-made"));
    QProcess p;
    p.start(devroot, {target});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    QStringList expected;
    for (const QString &folder : platformRootFolders())
        expected << folder;
    // The configuration folder is not taken from platformRootFolders() here, so it is added by
    // hand as a device path.
    expected << QStringLiteral("/opt/Kelvo3D/config");
    for (const QString &folder : expected)
        QVERIFY2(QFileInfo(target + folder).isDir(), qPrintable(folder));

    // Without a folder it says how to call it and makes nothing.
    p.start(devroot, QStringList());
    // The same QProcess serves all three runs. That works because each run is waited for before
    // the next start(), which refuses while a program is still running.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("usage"));

    // The tool list is the catalogue's, for harnesses outside C++.
    p.start(devroot, {QStringLiteral("--list-tools")});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    // Comparing lists checks the order as well as the names. The final line break would leave an
    // empty last piece, which SkipEmptyParts drops.
    QCOMPARE(QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), platformSystemTools());
}

void TestPlatform::applicationLayout()
{
    // A copy of the path, needed further down to put the setting back after it has been moved.
    const QString app = applicationPath;
    QCOMPARE(applicationFolder(APP_CONFIG_DIR), app + "/config");
    QCOMPARE(applicationFolder(APP_PRINT_LOG_DIR), app + "/logs/print");
    QCOMPARE(applicationFolder(APP_GCODE_CACHE_DIR), app + "/gcode-cache");
    QCOMPARE(applicationFolder(APP_STAT_DIR), app + "/stat");
    QCOMPARE(applicationFolder(APP_TEMP_DIR), app + "/temp");
    QCOMPARE(applicationFile(APP_CONFIG_DIR, QStringLiteral("printer.cfg")), app + "/config/printer.cfg");
    QCOMPARE(extruderCfgFileName, app + "/config/extruders.cfg");
    // The root entry adds neither a name nor a trailing slash, so a file in it gets exactly one
    // separator.
    QCOMPARE(applicationFolder(APP_ROOT_DIR), app);
    QCOMPARE(applicationFile(APP_ROOT_DIR, QStringLiteral("KWQUI-revision")), app + "/KWQUI-revision");
    QCOMPARE(applicationFolder(APP_PRINT_STAT_DIR), app + "/stat/print");
    QCOMPARE(applicationFolder(APP_VIDEO_STAT_DIR), app + "/stat/video");
    // The shared files' names, which the other programs spell the same.
    const QList<QPair<QString, QString>> files = {
        {applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME)), "/config/printer.cfg"},
        {applicationFile(APP_CONFIG_DIR, QLatin1String(SERVICE_SETTINGS_NAME)), "/config/services.cfg"},
        {applicationFile(APP_CONFIG_DIR, QLatin1String(WIFI_CFG_NAME)), "/config/wifi.xml"},
        {applicationFile(APP_CONFIG_DIR, QLatin1String(CLOUD_CFG_NAME)), "/config/cloud.cfg"},
        {applicationFile(APP_GCODE_CACHE_DIR, QLatin1String(PRINT_CACHE_GCODE_NAME)), "/gcode-cache/current-print.gcode"},
        {applicationFile(APP_GCODE_CACHE_DIR, QLatin1String(PRINT_CACHE_DATA_NAME)), "/gcode-cache/current-print.data"},
        {applicationFile(APP_GCODE_CACHE_DIR, QLatin1String(PRINT_CACHE_DESCRIPTION_NAME)),
         "/gcode-cache/current-print.cfg"},
    };
    for (const auto &file : files)
        QCOMPARE(file.first, app + file.second);

    // The counters file follows the application directory.
    setApplicationPath(QStringLiteral("/srv/elsewhere"));
    // Both values are read while the path is moved and compared only after it is restored; a
    // failed comparison in between would leave later tests working under /srv/elsewhere.
    const QString moved = extruderCfgFileName;
    const QString movedConfig = applicationFolder(APP_CONFIG_DIR);
    setApplicationPath(app);
    QCOMPARE(moved, QStringLiteral("/srv/elsewhere/config/extruders.cfg"));
    QCOMPARE(movedConfig, QStringLiteral("/srv/elsewhere/config"));
    // Restoring the path has to bring the counters file's name back too, not just the folders.
    QCOMPARE(extruderCfgFileName, app + "/config/extruders.cfg");
}

// The print cache's description is looked for in the cache folder, then
// at the place older installations kept it; none gives an empty name.
void TestPlatform::printCacheDescriptionAtEitherPlace()
{
    const QString name = QLatin1String(PRINT_CACHE_DESCRIPTION_NAME);
    const QString current = applicationFile(APP_GCODE_CACHE_DIR, name);
    const QString old = applicationFile(APP_ROOT_DIR, name);
    // Both places are emptied first, since a file left by an earlier run would hide the case where
    // neither exists.
    QFile::remove(current);
    QFile::remove(old);
    QVERIFY(printCacheDescriptionFile().isEmpty());
    QVERIFY(kwqtest::writeHostFile(old, "{}"));
    // With only the older place filled, the search falls through to it.
    QCOMPARE(printCacheDescriptionFile(), old);
    QVERIFY(QDir().mkpath(applicationFolder(APP_GCODE_CACHE_DIR)));
    QVERIFY(kwqtest::writeHostFile(current, "{}"));
    // Both files exist now, so this settles the precedence: the cache folder wins.
    QCOMPARE(printCacheDescriptionFile(), current);
    QVERIFY(QFile::remove(current) && QFile::remove(old));
}

void TestPlatform::runnerMapsOnlyTheProgram()
{
    // The program is a device path, mapped once; arguments, paths among
    // them, reach it unmapped and unsplit.
    const QString tool = QStringLiteral("/opt/Kelvo3D/./KWQArgs");
    kwqtest::installFakeTool(tool, 4);
    kwqtest::clearToolCalls(tool);
    // Each argument would expose one kind of tampering: a device path shows mapping, a blank shows
    // splitting, and $(id) shows a shell at work.
    const QStringList args{QString::fromLatin1(RESOLVER_FILE), QStringLiteral("two words"), QStringLiteral("$(id)")};
    // The result has the form of a wait status, with the exit code in the second byte: exit code 4
    // gives 4 << 8, which is 1024. Callers must shift it back before comparing it with a plain
    // exit code.
    QCOMPARE(platformRunProcess(tool, args), 4 << 8);
    QCOMPARE(kwqtest::toolCalls(tool), QList<QStringList>{args});

    kwqtest::clearToolCalls(tool);
    QVERIFY(platformStartDetached(tool, args));
    // A detached start returns without waiting for the program, so its recorded call is polled for
    // rather than read once.
    QTRY_COMPARE(kwqtest::toolCalls(tool).size(), 1);
    QCOMPARE(kwqtest::toolCalls(tool).first(), args);

    // An empty program name gives -1, distinct from a missing program, which gives 127 << 8
    // (32512) as a shell would report it.
    QCOMPARE(platformRunProcess(QString(), args), -1);
    QVERIFY(!platformStartDetached(QString(), args));
    QCOMPARE(platformRunProcess(QStringLiteral("/opt/Kelvo3D/./missing"), {}), 127 << 8);
    QVERIFY(!platformStartDetached(QStringLiteral("/opt/Kelvo3D/./missing"), {}));
}

void TestPlatform::runnerTalksToAStartedProgram()
{
    const QString tool = QStringLiteral("/usr/bin/./KWQEcho");
    // The script needs both a line on its input and its first argument, so its one line of output
    // proves that both arrived.
    kwqtest::installScript(tool, "read line\necho \"got $line from $1\"\n");
    QProcess proc;
    platformStartProcess(proc, tool, {QStringLiteral("/dev/ttyACM0")});
    // platformStartProcess() only begins the start on the caller's QProcess; waiting, writing and
    // reading stay with the caller.
    QVERIFY(proc.waitForStarted(10000));
    proc.write("hello\n");
    // Closing the channel sends what is still queued and then signals the end of input.
    proc.closeWriteChannel();
    QVERIFY(proc.waitForFinished(10000));
    QCOMPARE(proc.readAllStandardOutput(), QByteArray("got hello from /dev/ttyACM0\n"));
}

// Qt Test pairs this with startFunctions() by name and runs that test once for each row. A row
// holds the platform, the parameter string and the argument list the program must receive.
void TestPlatform::startFunctions_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("platform and one argument")
        << "eglfs" << "-enable" << QStringList{"-platform", "eglfs", "-enable"};
    QTest::newRow("empty param adds nothing")
        << "eglfs" << "" << QStringList{"-platform", "eglfs"};
    // Without a platform the -platform switch goes too, rather than being passed with an empty
    // value.
    QTest::newRow("empty platform")
        << "" << "-id 5 -lang en" << QStringList{"-id", "5", "-lang", "en"};
    QTest::newRow("both empty") << "" << "" << QStringList{};
    // Double quotes group words and are then removed, so My Printer arrives as one argument.
    QTest::newRow("quoted argument keeps its blanks")
        << "offscreen" << "-name \"My Printer\" -x" << QStringList{"-platform", "offscreen", "-name", "My Printer", "-x"};
    // The string is split at blanks only, so "a;reboot" stays one argument and nothing in it is
    // carried out.
    QTest::newRow("shell syntax is an ordinary argument")
        << "eglfs" << "a;reboot $(id) |x" << QStringList{"-platform", "eglfs", "a;reboot", "$(id)", "|x"};
}

void TestPlatform::startFunctions()
{
    QFETCH(QString, platform);
    QFETCH(QString, param);
    QFETCH(QStringList, expected);

    const QString tool = QStringLiteral("/opt/Kelvo3D/./KWQRecorder");
    kwqtest::installFakeTool(tool);
    kwqtest::clearToolCalls(tool);
    const QString saved = platformStr;
    platformStr = platform;
    const int status = RunPlatformProcess(tool, param);
    // platformStr is global, so it is restored before the first check that could leave the
    // function.
    platformStr = saved;
    QCOMPARE(status, 0);
    const QList<QStringList> calls = kwqtest::toolCalls(tool);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), expected);

    // The detached form builds the same argument list.
    kwqtest::clearToolCalls(tool);
    platformStr = platform;
    QVERIFY(RunPlatformProcessNonBlocked(tool, param));
    platformStr = saved;
    QTRY_COMPARE(kwqtest::toolCalls(tool).size(), 1);
    QCOMPARE(kwqtest::toolCalls(tool).first(), expected);
}

// RunPlatformProcess() treats a trailing ampersand as a request not to wait, and removes it from
// the arguments.
void TestPlatform::trailingAmpersandRunsInBackground()
{
    const QString tool = QStringLiteral("/opt/Kelvo3D/./KWQSlow");
    const QString marker = kwqtest::path(QStringLiteral("/tmp/slow-done"));
    // The script writes to the marker itself, so it needs the full host path. The one-second sleep
    // is what separates a start that waits from one that does not.
    kwqtest::installScript(tool, "sleep 1\necho \"$@\" > '" + marker.toUtf8() + "'\n");
    QElapsedTimer t;
    t.start();
    // Status 0 reports the start only, since the program is still asleep when the call returns.
    QCOMPARE(RunPlatformProcess(tool, QStringLiteral("-disable &")), 0);
    // Less than the script's own second, so a call that had waited for it could not pass.
    QVERIFY(t.elapsed() < 900);
    QVERIFY(!QFile::exists(marker));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
    QFile f(marker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // This test leaves platformStr alone, so the test run's own value, offscreen, appears here.
    QCOMPARE(f.readAll().trimmed(), QByteArray("-platform offscreen -disable"));
}

// The detached form already runs in the background and gives the ampersand no meaning: the program
// receives it as an ordinary last argument.
void TestPlatform::detachedStartPassesAmpersandOn()
{
    const QString tool = QStringLiteral("/opt/Kelvo3D/./KWQServer");
    kwqtest::installFakeTool(tool);
    kwqtest::clearToolCalls(tool);
    const QString saved = platformStr;
    platformStr = QStringLiteral("eglfs");
    const bool started = RunPlatformProcessNonBlocked(tool, QStringLiteral("&"));
    platformStr = saved;
    QVERIFY(started);
    QTRY_COMPARE(kwqtest::toolCalls(tool).size(), 1);
    QCOMPARE(kwqtest::toolCalls(tool).first(), (QStringList{"-platform", "eglfs", "&"}));
}

void TestPlatform::emptyProgramStartsNothing()
{
    // The platform and the parameter alone would make a valid argument list, but without a program
    // the call still ends in -1.
    QCOMPARE(RunPlatformProcess(QString(), QStringLiteral("-x")), -1);
    QVERIFY(!RunPlatformProcessNonBlocked(QString(), QStringLiteral("-x")));
}

void TestPlatform::blockingStartReturnsExitStatus()
{
    const QString tool = QStringLiteral("/opt/Kelvo3D/./KWQFails");
    kwqtest::installFakeTool(tool, 3);
    // Exit code 3 comes back as 3 << 8, that is 768, just as platformRunProcess() reports it.
    QCOMPARE(RunPlatformProcess(tool, QString()), 3 << 8);
    QCOMPARE(RunPlatformProcess(QStringLiteral("/opt/Kelvo3D/./missing"), QString()), 127 << 8);
}

void TestPlatform::nonBlockingStartReportsFailure()
{
    // A program that cannot be started is known by the time the call returns, so the caller gets
    // false at once.
    QVERIFY(!RunPlatformProcessNonBlocked(QStringLiteral("/opt/Kelvo3D/./missing"), QString()));
}

// A child that ran the fork handlers while armed would sleep 20 seconds and end with 127. Both
// starts therefore have to reach the program by a way that does not run those handlers, as
// posix_spawn does not.
void TestPlatform::startsCannotStallBeforeExec()
{
    // A fork handler cannot be taken out again. The static makes it register once for the process,
    // and the flag decides whether it acts.
    static const bool registered = ::pthread_atfork(nullptr, nullptr, stallForkedChild) == 0;
    QVERIFY(registered);
    const QString tool = QStringLiteral("/opt/Kelvo3D/./KWQStarted");
    kwqtest::installFakeTool(tool);
    kwqtest::clearToolCalls(tool);
    QElapsedTimer clock;
    clock.start();
    stallForkedChildren = true;
    const int status = platformRunProcess(tool, {QStringLiteral("blocking")});
    const bool detached = platformStartDetached(tool, {QStringLiteral("detached")});
    // Disarmed before the checks, so that a failing one cannot leave later forks stalling.
    stallForkedChildren = false;
    QCOMPARE(status, 0);
    QVERIFY(detached);
    QTRY_COMPARE(kwqtest::toolCalls(tool).size(), 2);
    // The limit lies below the 20-second stall, so even one stalled child fails the test, while a
    // slow machine still has room.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
}

void TestPlatform::detachedProgramIsReapedWhenItEnds()
{
    const QString tool = QStringLiteral("/opt/Kelvo3D/./KWQShort");
    kwqtest::installFakeTool(tool);
    qint64 pid = 0;
    QVERIFY(platformStartDetached(tool, {}, &pid));
    // kill() takes zero and negative numbers as process groups, so the number must be positive
    // before it is used below.
    QVERIFY(pid > 0);
    // A finished program nobody reaps stays a zombie, which signal 0 still finds.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(pid), 0) == -1 && errno == ESRCH, 10000);
}

void TestPlatform::blockingRunGivesAnEmptyInput()
{
    // A program that reads its input to the end must not wait on ours.
    const QString tool = QStringLiteral("/usr/bin/./KWQReads");
    // cat returns only at the end of its input, so the exit code 5 shows that the input did end.
    kwqtest::installScript(tool, "cat >/dev/null\nexit 5\n");
    QCOMPARE(platformRunProcess(tool, {}), 5 << 8);
}

void TestPlatform::fileSyncRunsTheSyncTool()
{
    // Earlier calls are cleared so that the count of one below belongs to this sync alone.
    kwqtest::clearToolCalls(QStringLiteral("/bin/./sync"));
    QCOMPARE(SetGlobalFileSync(), 0);
    QCOMPARE(kwqtest::toolCalls(QStringLiteral("/bin/./sync")).size(), 1);
}

// The level written is 6 minus the level asked for: 6 writes 0, 0 writes 6 and 4 writes 2.
void TestPlatform::brightnessWritesInvertedLevel()
{
    const QString file = QString::fromLatin1(BACKLIGHT_FILE);
    // The file has to exist beforehand, because SetScreenBrightness() fails without it.
    QVERIFY(kwqtest::writeFile(file, "3\n"));
    const QList<QPair<int, QByteArray>> cases = {{6, "0"}, {0, "6"}, {4, "2"}};
    for (const auto &c : cases) {
        QCOMPARE(SetScreenBrightness(c.first), 0);
        QCOMPARE(kwqtest::readFile(file).trimmed(), c.second);
    }
}

void TestPlatform::brightnessWithoutBacklightFile()
{
    QFile::remove(kwqtest::path(QString::fromLatin1(BACKLIGHT_FILE)));
    // This has to come before the call. It also makes the test fail if the message never appears.
    QTest::ignoreMessage(QtDebugMsg, "[Platform] backlight cfg is not found");
    QCOMPARE(SetScreenBrightness(3), -1);
    // The failed call must not create the file, or the next call would take the back-light for
    // present.
    QVERIFY(!QFile::exists(kwqtest::path(QString::fromLatin1(BACKLIGHT_FILE))));
}

void TestPlatform::serialPortsFromEnvironment()
{
    qputenv("KWQ_SERIAL_PORTS", "/tmp/ttyACM-sim:/dev/pts/9");
    // The variable is split at colons, and the order of the ports is kept.
    QCOMPARE(platformSerialPorts(), (QStringList{"/tmp/ttyACM-sim", "/dev/pts/9"}));
    qunsetenv("KWQ_SERIAL_PORTS");
}

void TestPlatform::endpointsFromEnvironment_data()
{
    // The port travels as an int and is turned back into a PlatformPort in the test.
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    const int local = int(PlatformPort::LocalMessage);
    const int remote = int(PlatformPort::RemoteMessage);
    const int upload = int(PlatformPort::RemoteUpload);
    // An empty value stands for a variable that is not set, which the test turns into qunsetenv().
    QTest::newRow("local default") << local << QByteArray("KWQ_LOCAL_PORT") << QByteArray() << 21486;
    QTest::newRow("remote default") << remote << QByteArray("KWQ_REMOTE_PORT") << QByteArray() << 31625;
    QTest::newRow("upload default") << upload << QByteArray("KWQ_UPLOAD_PORT") << QByteArray() << 31626;
    QTest::newRow("local chosen") << local << QByteArray("KWQ_LOCAL_PORT") << QByteArray("40001") << 40001;
    QTest::newRow("remote chosen") << remote << QByteArray("KWQ_REMOTE_PORT") << QByteArray("40002") << 40002;
    QTest::newRow("upload chosen") << upload << QByteArray("KWQ_UPLOAD_PORT") << QByteArray("40003") << 40003;
    QTest::newRow("zero ignored") << remote << QByteArray("KWQ_REMOTE_PORT") << QByteArray("0") << 31625;
    // 65536 is one more than a port number can hold; it falls back to the default instead of
    // wrapping round to 0.
    QTest::newRow("too large ignored") << remote << QByteArray("KWQ_REMOTE_PORT") << QByteArray("65536") << 31625;
    // The whole text must be a number: "80a" gives the default, not port 80.
    QTest::newRow("text ignored") << local << QByteArray("KWQ_LOCAL_PORT") << QByteArray("80a") << 21486;
}

void TestPlatform::endpointsFromEnvironment()
{
    QFETCH(int, port);
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    if (value.isEmpty())
        qunsetenv(variable.constData());
    else
        qputenv(variable.constData(), value);
    QCOMPARE(int(platformPort(PlatformPort(port))), expected);
    qunsetenv(variable.constData());

    // With no address set the result is empty. The variable is removed again below, so this also
    // holds for the next row.
    QCOMPARE(platformListenAddress(), QString());
    qputenv("KWQ_LISTEN_ADDRESS", "127.0.0.1");
    QCOMPARE(platformListenAddress(), QStringLiteral("127.0.0.1"));
    qunsetenv("KWQ_LISTEN_ADDRESS");
}

void TestPlatform::clockCanBeReplaced()
{
    const QDateTime fixed(QDate(2018, 3, 5), QTime(14, 7, 9, 250));
    setPlatformClock([fixed] { return fixed; });
    QCOMPARE(platformNow(), fixed);
    // A null function brings the system clock back; the five seconds below allow for the time
    // between the two readings.
    setPlatformClock(nullptr);
    QVERIFY(qAbs(platformNow().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestPlatform::elapsedClockCanBeReplaced()
{
    const qint64 a = platformElapsedMs();
    QTest::qWait(20);
    const qint64 b = platformElapsedMs();
    // The lower limit is a little under the 20 ms waited, to allow for timer rounding, and the
    // upper one leaves room for a busy machine.
    QVERIFY2(b - a >= 15 && b - a < 5000, qPrintable(QString::number(b - a)));
    // The microsecond reading is the same clock.
    const qint64 us = platformElapsedUs();
    // The microsecond reading was taken between two millisecond readings, so after whole-number
    // division it must lie between them as well.
    QVERIFY2(us / 1000 >= b && us / 1000 - platformElapsedMs() <= 0, qPrintable(QString::number(us)));

    qint64 now = 1000;
    // The variable is captured by reference, so changing it moves the clock: adding 4000 to 1000
    // reads as 5000 ms and as 5000000 us, both from the one replacement.
    setPlatformElapsedClock([&now] { return now; });
    QCOMPARE(platformElapsedMs(), qint64(1000));
    now += 4000;
    QCOMPARE(platformElapsedMs(), qint64(5000));
    QCOMPARE(platformElapsedUs(), qint64(5000000));
    // The replacement refers to a local variable, so it has to be removed before this function
    // returns.
    setPlatformElapsedClock(nullptr);
    // The real clock again, and it did not stand still meanwhile.
    QVERIFY(platformElapsedMs() >= b);
    QVERIFY(platformElapsedUs() / 1000 >= b);
}

// The real call writes to the descriptor and says how much it took; a full
// pipe takes nothing, which is no error. A replacement sees every call.
void TestPlatform::terminalWriteCanBeReplaced()
{
    int fds[2];
    // Without O_NONBLOCK the write to the full pipe below would wait for a reader that never
    // comes.
    QVERIFY(::pipe2(fds, O_NONBLOCK) == 0);
    QCOMPARE(platformTerminalWrite(fds[1], "M105\n", 5), qint64(5));
    char buf[16] = {};
    QCOMPARE(::read(fds[0], buf, sizeof buf), ssize_t(5));
    QCOMPARE(QByteArray(buf, 5), QByteArray("M105\n"));
    // A block of 65536 bytes fills a pipe in few rounds. A write may take only part of it, so the
    // loop goes on until nothing more is accepted.
    const QByteArray block(1 << 16, 'x');
    while (platformTerminalWrite(fds[1], block.constData(), block.size()) > 0) {
    }
    // Callers can tell the two apart: 0 means try again later, -1 means the descriptor failed.
    QCOMPARE(platformTerminalWrite(fds[1], "M105\n", 5), qint64(0));
    ::close(fds[0]);
    ::close(fds[1]);
    QCOMPARE(platformTerminalWrite(fds[1], "M105\n", 5), qint64(-1)); // closed descriptor

    QByteArray seen;
    setPlatformTerminalWrite([&seen](int fd, const char *data, qint64 size) {
        seen += QByteArray::number(fd) + ':' + QByteArray(data, int(size));
        // Two of the four bytes are reported as taken, and the caller must see that short count
        // unchanged.
        return qint64(2);
    });
    QCOMPARE(platformTerminalWrite(7, "G28\n", 4), qint64(2));
    QCOMPARE(seen, QByteArray("7:G28\n"));
    setPlatformTerminalWrite(nullptr);
    // An invalid descriptor fails only in the real call; the replacement would still have answered
    // 2.
    QCOMPARE(platformTerminalWrite(-1, "G28\n", 4), qint64(-1));
}

KWQ_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
