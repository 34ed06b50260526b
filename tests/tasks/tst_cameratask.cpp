// The camera task with a stand-in camera server (fakecameraserver, a Qt
// program named KWQCameraServer in the application directory) and fake
// video devices under the root, the waits shortened. The process tools are
// stand-ins that use the machine's own pidof and kill but see and signal only
// processes whose program lies under this test's root, so parallel runs
// never touch each other's servers.

#include "camerainspector.h"
#include "global.h"
#include "kwqplatform.h"
#include "taskrunner.h"
#include "testroot.h"
#include "utility/config.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The copied program, the pidof and killall calls and the /proc search in runningServers go by
// this name, so it has to match the built executable.
const QString kServerName = QStringLiteral("KWQCameraServer");
const QString kUser = QStringLiteral("kelvo3d_camera");
// passwordStaysOut searches log lines and tool arguments for this text, so it must be one that
// cannot turn up there by chance.
const QString kPassword = QStringLiteral("S3cret-pw7");

QString controlDir()
{
    return kwqtest::root() + QStringLiteral("/camserver");
}

// The server reads the state and shot files again for every request, so a change works at once;
// ignore_sigint and exit_at_start are read at its start and must be set before connecting. A
// failed QVERIFY in here leaves this helper, not the calling test.
void setControl(const QString &name, const QByteArray &content)
{
    QDir().mkpath(controlDir());
    QVERIFY(kwqtest::writeHostFile(controlDir() + "/" + name, content));
}

// Every start of the stand-in server: its pid and its arguments.
QList<QPair<qint64, QStringList>> serverStarts()
{
    // The server appends to its log, so the list is in start order and last() is the newest start.
    // It grows until init() removes the folder.
    QList<QPair<qint64, QStringList>> starts;
    for (const QByteArray &line : kwqtest::readHostFile(controlDir() + "/argv.log").split('\n')) {
        if (line.isEmpty())
            continue;
        // The separator 0x1F lets an argument hold spaces: "812", "-port" and "5000" joined by it
        // become pid 812 and the arguments -port and 5000.
        QList<QByteArray> parts = line.split('\x1f');
        const qint64 pid = parts.takeFirst().toLongLong();
        QStringList args;
        for (const QByteArray &a : parts)
            args << QString::fromUtf8(a);
        starts << qMakePair(pid, args);
    }
    return starts;
}

// The stand-in servers of this root that run now.
QList<pid_t> runningServers()
{
    // Reads /proc directly, so that looking for servers adds nothing to the recorded pidof calls
    // that tests check.
    QList<pid_t> pids;
    const QString root = kwqtest::root() + QLatin1Char('/');
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        // Entries such as "self" or "net" are not numbers and are passed over.
        const pid_t pid = pid_t(entry.toInt(&ok));
        if (!ok)
            continue;
        // The link names the program file. The root ends in a slash here, so a root /tmp/a does
        // not take in the servers of /tmp/ab; a link that cannot be read gives an empty string and
        // no match.
        const QString exe = QFileInfo("/proc/" + entry + "/exe").symLinkTarget();
        // The stat line gives the process name in brackets and then a one-letter state, so ") Z "
        // marks a zombie.
        QFile stat("/proc/" + entry + "/stat");
        // Zombies wait for their parent only; they serve nothing.
        const bool zombie = stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
        if (exe.startsWith(root) && exe.endsWith(kServerName) && !zombie)
            pids << pid;
    }
    return pids;
}

// SIGKILL cannot be ignored, so this also ends servers started with ignore_sigint.
void killServers()
{
    for (pid_t pid : runningServers())
        ::kill(pid, SIGKILL);
    // A signal works asynchronously: wait until the processes are gone, or the next test could
    // still find them.
    QTRY_VERIFY(runningServers().isEmpty());
}

// The machine's own process tools, limited to this root's programs.
void installProcessTools()
{
    const QByteArray root = kwqtest::root().toUtf8();
    const QByteArray pidof = QStandardPaths::findExecutable("pidof").toUtf8();
    // The root is pasted between single quotes, so its path must not contain one. When readlink
    // fails it prints nothing, which matches no pattern and counts as not ours.
    const QByteArray ours = "ours() { case \"$(readlink /proc/$1/exe 2>/dev/null)\" in '" + root
                            + "'/*) return 0;; esac; return 1; }\n";
    // The real pidof may list servers of other roots; those are dropped, and if none is left the
    // script ends with status 1, as pidof does when it finds nothing.
    kwqtest::installScript(TOOL_PIDOF, kwqtest::recordingLines(TOOL_PIDOF) + ours + "out=''\nfor p in $('" + pidof
                                                    + "' \"$@\"); do ours $p && out=\"$out $p\"; done\n"
                                                      "[ -n \"$out\" ] || exit 1\necho $out\n");
    // Takes only the form "-s signal pid..." and ends with 2 for anything else. Ids that are not
    // ours are skipped without an error, so the status is 0 even when nothing was signalled.
    kwqtest::installScript(TOOL_KILL, kwqtest::recordingLines(TOOL_KILL) + ours + "[ \"$1\" = -s ] || exit 2\nsig=$2\nshift 2\n"
                                                      "for p in \"$@\"; do ours $p && kill -$sig $p; done\nexit 0\n");
    // Sends SIGTERM, which a server started with ignore_sigint still obeys.
    kwqtest::installScript(TOOL_KILLALL, kwqtest::recordingLines(TOOL_KILLALL) + ours + "for p in $('" + pidof
                                                         + "' \"$1\"); do ours $p && kill -TERM $p; done\nexit 0\n");
}

// Fake cameras: a kernel entry and a device node (a FIFO) for each.
void makeVideoDevices(const QStringList &names)
{
    // The old entries go first, so afterwards exactly the named cameras exist; an empty list means
    // a machine without a camera.
    const QString sys = kwqtest::path("/sys/class/video4linux");
    QDir(sys).removeRecursively();
    QVERIFY(QDir().mkpath(sys));
    const QDir dev(kwqtest::path("/dev"));
    // A FIFO is not a regular file, so QDir lists it only with the System filter.
    for (const QString &node : dev.entryList({"video*"}, QDir::System | QDir::Files))
        QFile::remove(dev.filePath(node));
    for (const QString &name : names) {
        QVERIFY(QDir().mkpath(sys + "/" + name));
        const QByteArray p = QFile::encodeName(dev.filePath(name));
        // mkfifo fails on a name that exists, so the old nodes must be gone by now and a name must
        // not occur twice in the list.
        QVERIFY2(::mkfifo(p.constData(), 0600) == 0, p.constData());
    }
}

// Encodes a picture of one colour in memory. The size is what matters to the snapshot tests, and
// the bytes begin with the marker that frameStarts looks for.
QByteArray jpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return bytes;
}

// Log lines of the run, for the password check.
QMutex g_logMutex;
// Messages come from the test's thread and the task's thread, so each access takes g_logMutex.
QStringList g_log;
// The handler that was in place before passwordStaysOut; collectLog passes messages on to it, and
// it is put back at the end.
QtMessageHandler g_previousHandler = nullptr;

void collectLog(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << msg;
    }
    // Called after the lock is released, so a slow handler does not hold up other threads that
    // want to add a line.
    g_previousHandler(type, context, msg);
}

// One camera task on its own thread, with a spy on each result signal. Requests are queued and
// this object returns to the test at different points: connect() and snapshot() wait for the
// answer, while call() and start() return at once and need flush() before their effect is checked.
struct Camera
{
    explicit Camera(const QString &password = kPassword) : runner(new CameraProcessTask(kUser, password))
    {
        // The spies are attached before the thread starts, since the task may report its
        // initialisation as soon as it runs.
        initialized = std::make_unique<QSignalSpy>(runner.task.get(), &CameraProcessTask::cameraTaskInitialized);
        connected = std::make_unique<QSignalSpy>(runner.task.get(), &CameraProcessTask::cameraConnected);
        closed = std::make_unique<QSignalSpy>(runner.task.get(), &CameraProcessTask::cameraClosed);
        shots = std::make_unique<QSignalSpy>(runner.task.get(), &CameraProcessTask::cameraShotFinished);
        frozen = std::make_unique<QSignalSpy>(runner.task.get(), &CameraProcessTask::cameraFreezed);
        runner.start();
    }
    // The thread is ended while the spies still exist; members are destroyed after this body, the
    // spies first and the runner last.
    ~Camera() { runner.closeAndWait(20000); }

    CameraProcessTask *task() { return runner.task.get(); }
    CameraInspector inspect() { return CameraInspector(task()); }
    // Wait until every request sent so far has been served.
    void flush() { QVERIFY(inspect().onThread([] {})); }

    bool connect(const QString &device = "/dev/video0", const QString &password = kPassword)
    {
        // The spy keeps earlier results, so the count taken before the request tells the new
        // answer from an old one.
        const int before = connected->count();
        // The slot is found by name at run time. A renamed slot or a changed argument type
        // compiles, and shows up as a warning and a timeout.
        QMetaObject::invokeMethod(task(), "onConnectDevice", Qt::QueuedConnection, Q_ARG(QString, device),
                                  Q_ARG(QString, kUser), Q_ARG(QString, password));
        // False therefore means either a failed connect or no answer within 20 seconds.
        if (!QTest::qWaitFor([&] { return connected->count() > before; }, 20000))
            return false;
        return connected->last().at(0).toBool();
    }
    QPair<TaskShotState, QImage> snapshot()
    {
        const int before = shots->count();
        QMetaObject::invokeMethod(task(), "onGetSnapshot", Qt::QueuedConnection);
        // SHOT_NONE with a null image stands for no answer in time, which differs from the error
        // states the snapshot tests expect.
        if (!QTest::qWaitFor([&] { return shots->count() > before; }, 20000))
            return qMakePair(SHOT_NONE, QImage());
        const QList<QVariant> args = shots->last();
        return qMakePair(args.at(0).value<TaskShotState>(), args.at(1).value<QImage>());
    }
    // Fits slots that take one QString. It does not wait, so several calls in a row are served in
    // the order they were sent.
    void call(const char *slot, const QString &hash)
    {
        QMetaObject::invokeMethod(task(), slot, Qt::QueuedConnection, Q_ARG(QString, hash));
    }
    void start(const QString &hash, bool isNew, int interval = 30)
    {
        // The tests reckon frame times with kIntervalMs and not with the interval given here; see
        // the scaling in initTestCase.
        QMetaObject::invokeMethod(task(), "onStartTimelapse", Qt::QueuedConnection, Q_ARG(QString, hash),
                                  Q_ARG(int, interval), Q_ARG(bool, isNew));
    }

    TaskRunner<CameraProcessTask> runner;
    std::unique_ptr<QSignalSpy> initialized, connected, closed, shots, frozen;
};

// Time-lapse files.
QString recording(const QString &hash)
{
    // A running time-lapse grows here. After a finish, tests expect this file to be gone and the
    // video to be at finished().
    return applicationFile(APP_TEMP_DIR, hash + ".mjpg");
}
QString finished(const QString &hash)
{
    return applicationFile(APP_STAT_DIR, "video/" + hash + ".mjpg");
}

// The frame starts (FF D8 FF) in a video.
QList<int> frameStarts(const QByteArray &video)
{
    // The search goes on behind each marker: FF D8 FF 00 FF D8 FF gives 0 and 4. A picture
    // embedded in a frame would count as well.
    QList<int> starts;
    for (int at = video.indexOf("\xFF\xD8\xFF"); at >= 0; at = video.indexOf("\xFF\xD8\xFF", at + 3))
        starts << at;
    return starts;
}

// Reads the file anew on each call, so a test can poll it while the task is still adding frames.
int frameCount(const QString &path)
{
    return frameStarts(kwqtest::readHostFile(path)).size();
}

// Interval of the time-lapse in these tests: 600 "seconds" of 1 ms.
constexpr int kIntervalMs = 600;

} // namespace

// Qt Test runs the slots in the order declared, with init() and cleanup() around each data row.
// Tests make their own Camera and end without a server, except the snapshot rows, which share one
// connected camera because each connect starts a server.
class TestCameraTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void deviceChoice_data();
    void deviceChoice();
    void serverArguments();
    void unusableStates_data();
    void unusableStates();
    void serverThatDoesNotRun();
    void secondConnectLeavesOneServer();
    void smallProcessIdsAreNotServers();
    void stopBringsKillallOnlyWhenNeeded();
    void frozenStream();
    void passwordStaysOut();
    void snapshots_data();
    void snapshots();
    void snapshotOfAServerThatIsGone();
    void timelapseVideo();
    void pauseAndResumeKeepOneChain();
    void stopAndFinishAfterPause();
    void newTimelapseRemovesOtherVideos();
    void taskHashesThatNameNoFile_data();
    void taskHashesThatNameNoFile();
    void inactiveSerialPortTakesNoFrames();

private:
    std::unique_ptr<Camera> shared; // one connected camera for the snapshot table
};

void TestCameraTask::initTestCase()
{
    const QString built = kwqtest::builtProgram(kServerName);
    QVERIFY2(!built.isEmpty(), "the stand-in camera server is not built");
    // The copy has to lie under the test root, because runningServers and the process tools pass
    // over programs elsewhere.
    const QString target = applicationPath + "/" + kServerName;
    // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
    QFile::remove(target);
    QVERIFY(QFile::copy(built, target));
    QVERIFY(QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner));
    installProcessTools();
    // The program's start makes these folders.
    QVERIFY(QDir().mkpath(applicationFolder(APP_TEMP_DIR)));
    QVERIFY(QDir().mkpath(applicationFolder(APP_STAT_DIR) + "/video"));

    // The timings are static and apply to each Camera made later, so they are set before the first
    // task exists.
    CameraProcessTask::Timings t;
    t.serverStartMs = 500;
    t.stateReplyMs = 2000;
    t.serverStopMs = 1000;
    t.shotReplyMs = 1000;
    // Scales the minimum interval to kIntervalMs: with a minimum of 600 a task second lasts 1 ms.
    // The division is an integer one, so a minimum above kIntervalMs would give 0.
    t.msPerSecond = kIntervalMs / CameraProcessTask::MIN_TIMELAPSE_INTERVAL_S;
    CameraProcessTask::setTimings(t);

    // Port 0 makes the system choose a free port, whose number all the servers of this run then
    // use.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    cameraDefaultServerPort = probe.serverPort();
    // The port must be free again before a server starts; otherwise its listen fails and it ends
    // with status 3.
    probe.close();
}

void TestCameraTask::init()
{
    // This drops argv.log too, so serverStarts() counts from zero for each test and row, and the
    // server falls back to its default replies.
    QDir(controlDir()).removeRecursively();
    QDir().mkpath(controlDir());
    for (const char *tool : {TOOL_PIDOF, TOOL_KILL, TOOL_KILLALL, TOOL_SYNC})
        kwqtest::clearToolCalls(tool);
    makeVideoDevices({"video0"});
    QDir(applicationFolder(APP_TEMP_DIR)).removeRecursively();
    QVERIFY(QDir().mkpath(applicationFolder(APP_TEMP_DIR)));
    // With auto-connect off a Camera starts no server until connect() is called. The lock is held
    // to the end of the function and covers both settings.
    QMutexLocker lock(&configMutex());
    globalCfg.isCameraAutoConnect = false;
    globalCfg.cameraDevicePath.clear();
}

void TestCameraTask::cleanup()
{
    // The shared camera's server has to live on from one snapshot row to the next.
    if (!shared)
        killServers();
    // smallProcessIdsAreNotServers puts in a pidof with a fixed answer; this brings the working
    // one back for the next test.
    installProcessTools();
}

void TestCameraTask::cleanupTestCase()
{
    // Needed when the snapshot rows stopped early or only some were selected, so that the last row
    // never ended the shared camera. The task goes before its server.
    shared.reset();
    killServers();
}

void TestCameraTask::deviceChoice_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("chosen"); // empty: no connect

    QTest::newRow("auto-connect off") << false << "/dev/video0" << QStringList{"video0"} << "";
    // A missing device does not prevent a connect: the task falls back to the one that is there.
    QTest::newRow("configured device gone") << true << "/dev/video1" << QStringList{"video0"} << "/dev/video0";
    QTest::newRow("configured device present") << true << "/dev/video2" << QStringList{"video0", "video2"}
                                               << "/dev/video2";
    // Names are compared as text, and "1" comes before "2", so video10 is the first of the two.
    QTest::newRow("name order: video10 before video2") << true << "" << QStringList{"video2", "video10"}
                                                       << "/dev/video10";
    // The file name alone matches video0, but the path is outside /dev, so it does not count as
    // configured.
    QTest::newRow("configured path not a video device") << true << "/tmp/video0" << QStringList{"video0"}
                                                        << "/dev/video0";
    QTest::newRow("no camera") << true << "/dev/video0" << QStringList{} << "";
}

void TestCameraTask::deviceChoice()
{
    QFETCH(bool, autoConnect);
    QFETCH(QString, configured);
    QFETCH(QStringList, devices);
    QFETCH(QString, chosen);

    // Devices and settings have to be in place before the Camera is made, because the task chooses
    // when it starts.
    makeVideoDevices(devices);
    {
        QMutexLocker lock(&configMutex());
        globalCfg.isCameraAutoConnect = autoConnect;
        globalCfg.cameraDevicePath = configured;
    }
    Camera camera;
    QTRY_COMPARE_WITH_TIMEOUT(camera.initialized->count(), 1, 20000);
    const QList<QVariant> args = camera.initialized->first();
    // The first argument tells whether a device was connected. User and password are reported in
    // either case, as the checks below show.
    QCOMPARE(args.at(0).toBool(), !chosen.isEmpty());
    QCOMPARE(args.at(1).toString(), chosen);
    QCOMPARE(args.at(2).toString(), kUser);
    QCOMPARE(args.at(3).toString(), kPassword);
    const auto starts = serverStarts();
    if (chosen.isEmpty()) {
        QVERIFY(starts.isEmpty());
        // Without a device the task does not even look for old servers.
        QVERIFY(kwqtest::toolCalls(TOOL_PIDOF).isEmpty());
    } else {
        QCOMPARE(starts.size(), 1);
        // The device is the argument after "-camera". If that were missing, indexOf would give -1
        // and the first argument would be compared, which fails.
        QCOMPARE(starts.first().second.at(starts.first().second.indexOf("-camera") + 1), chosen);
    }
}

void TestCameraTask::serverArguments()
{
    Camera camera;
    QVERIFY(camera.connect("/dev/video0", "pw-one"));
    const QList<QVariant> result = camera.connected->last();
    QCOMPARE(result, (QList<QVariant>{true, kUser, QString("pw-one"), cameraDefaultServerPort}));
    // Lists are compared element by element, so the order of the arguments is part of what is
    // checked.
    const QStringList expected{"-platform", platformStr, "-resx", "320", "-resy", "240", "-fps", "10", "-port",
                               QString::number(cameraDefaultServerPort), "-camera", "/dev/video0", "-auth",
                               kUser + ":pw-one"};
    QCOMPARE(serverStarts().last().second, expected);
    int pid = 0;
    bool connected = false;
    // The lambda runs on the task's thread and the test waits for it, so it can fill plain local
    // variables and no lock is needed.
    camera.inspect().onThread([&] {
        pid = camera.inspect().serverPid();
        connected = camera.inspect().connected();
    });
    QVERIFY(connected);
    // The default state reply carries the server's own pid, so the task must hold the same number
    // the server logged at its start.
    QCOMPARE(qint64(pid), serverStarts().last().first);

    // An empty password is the default one, given to the server and reported.
    QVERIFY(camera.connect("/dev/video0", QString()));
    // A second connect starts a new server, so last() refers to the one given the default
    // password.
    QCOMPARE(camera.connected->last().at(2).toString(), cameraDefaultPassword);
    QCOMPARE(serverStarts().last().second.last(), kUser + ":" + cameraDefaultPassword);
}

void TestCameraTask::unusableStates_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::newRow("no timestamp") << QByteArray(R"({"pid":"%PID%","state":"0"})");
    // The same values without quotes are JSON numbers, and the task takes them as unusable.
    QTest::newRow("numbers instead of strings") << QByteArray(R"({"timestamp":1234,"pid":%PID%,"state":0})");
    // The time stamp is good here, so the pid alone makes the state unusable.
    QTest::newRow("pid 0") << QByteArray(R"({"timestamp":"5","pid":"0"})");
    QTest::newRow("negative timestamp") << QByteArray(R"({"timestamp":"-1","pid":"%PID%"})");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("not JSON") << QByteArray("timestamp=5");
    QTest::newRow("an array") << QByteArray(R"(["1234"])");
    // The fields are valid; only the padding, which takes the reply past 1048576 bytes, makes it
    // unusable.
    QTest::newRow("a mebibyte") << QByteArray(R"({"timestamp":"1","pid":"%PID%","pad":")") + QByteArray(1048576, 'x')
                                       + "\"}";
}

void TestCameraTask::unusableStates()
{
    QFETCH(QByteArray, state);
    setControl("state.json", state);
    Camera camera;
    QVERIFY(!camera.connect());
    // A bad state leads to failure after one start, with no second attempt.
    QCOMPARE(serverStarts().size(), 1);
    // The server that could not prove itself is stopped.
    QTRY_VERIFY(runningServers().isEmpty());
    bool connected = true;
    camera.inspect().onThread([&] { connected = camera.inspect().connected(); });
    // The variable began as true, so this also fails if the lambda never ran.
    QVERIFY(!connected);
    // Nothing runs against a camera that is not connected.
    QCOMPARE(camera.snapshot().first, SHOT_SERVER_NOTFOUND);
}

void TestCameraTask::serverThatDoesNotRun()
{
    setControl("exit_at_start", "");
    Camera camera;
    QVERIFY(!camera.connect());
    QCOMPARE(serverStarts().size(), 1);
    // The process has already ended by itself, so there is nothing to signal.
    QVERIFY(kwqtest::toolCalls(TOOL_KILL).isEmpty());
}

void TestCameraTask::secondConnectLeavesOneServer()
{
    Camera camera;
    QVERIFY(camera.connect());
    QVERIFY(camera.connect());
    const auto starts = serverStarts();
    QCOMPARE(starts.size(), 2);
    // Both servers are given the same port, so the first has to be gone before the second can
    // listen.
    QCOMPARE(runningServers(), QList<pid_t>{pid_t(starts.last().first)});
    int pid = 0;
    camera.inspect().onThread([&] { pid = camera.inspect().serverPid(); });
    QCOMPARE(qint64(pid), starts.last().first);
}

void TestCameraTask::smallProcessIdsAreNotServers()
{
    // The pidof answer is fixed and no server runs, so the test sees just how the task treats the
    // ids.
    kwqtest::installScript(TOOL_PIDOF, kwqtest::recordingLines(TOOL_PIDOF) + "echo '8 9 1234'\n");
    Camera camera;
    CameraInspector in = camera.inspect();
    QList<qint64> pids;
    // Each flag starts as the opposite of what is expected, so a lambda that did not run cannot
    // pass.
    bool small = true, big = false, any = false;
    in.onThread([&] {
        pids = in.serverPids(kServerName);
        small = in.processExists(kServerName, 9);
        big = in.processExists(kServerName, 1234);
        // Pid 0 asks whether any server of that name runs; 1234 is enough for a yes.
        any = in.processExists(kServerName, 0);
    });
    QCOMPARE(pids, QList<qint64>{1234});
    QVERIFY(!small);
    QVERIFY(big);
    QVERIFY(any);
    QCOMPARE(kwqtest::toolCalls(TOOL_PIDOF).first(), QStringList{kServerName});
}

void TestCameraTask::stopBringsKillallOnlyWhenNeeded()
{
    Camera camera;
    QVERIFY(camera.connect());
    const qint64 pid = serverStarts().last().first;
    QMetaObject::invokeMethod(camera.task(), "onCloseDevice", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(camera.closed->count(), 1, 20000);
    // Signal 2 is SIGINT. The whole list is compared, so a second kill call would fail as well.
    QCOMPARE(kwqtest::toolCalls(TOOL_KILL), (QList<QStringList>{{"-s", "2", QString::number(pid)}}));
    QVERIFY(kwqtest::toolCalls(TOOL_KILLALL).isEmpty());
    QVERIFY(runningServers().isEmpty());

    // A server that ignores SIGINT is still running after the stop wait:
    // killall ends it.
    setControl("ignore_sigint", "");
    // ignore_sigint is read when a server starts, so a new server is needed for it to work.
    QVERIFY(camera.connect());
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(camera.task(), "onCloseDevice", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(camera.closed->count(), 2, 20000);
    // The task has to give the server the full stop wait, 1000 ms here, before it turns to
    // killall.
    QVERIFY(clock.elapsed() >= CameraProcessTask::timings().serverStopMs);
    QCOMPARE(kwqtest::toolCalls(TOOL_KILLALL), (QList<QStringList>{{kServerName}}));
    // The close is reported without a guarantee that SIGTERM has already taken effect, so the test
    // polls.
    QTRY_VERIFY(runningServers().isEmpty());

    // With no server left, a stop signals nothing and still reports.
    kwqtest::clearToolCalls(TOOL_KILL);
    QMetaObject::invokeMethod(camera.task(), "onCloseDevice", Qt::QueuedConnection);
    // The spy counts over the whole test, so the third close brings it to 3.
    QTRY_COMPARE_WITH_TIMEOUT(camera.closed->count(), 3, 20000);
    QVERIFY(kwqtest::toolCalls(TOOL_KILL).isEmpty());
}

void TestCameraTask::frozenStream()
{
    Camera camera;
    QVERIFY(camera.connect());
    QMetaObject::invokeMethod(camera.task(), "onUpdateState", Qt::QueuedConnection);
    // A healthy state (the default reply has "0") emits nothing to wait for; flush() makes sure
    // the slot has run before the count is read.
    camera.flush();
    QCOMPARE(camera.frozen->count(), 0);
    // State "2" together with the server's own pid is what the task reports as frozen.
    setControl("state.json", R"({"timestamp":"99","pid":"%PID%","state":"2"})");
    QMetaObject::invokeMethod(camera.task(), "onUpdateState", Qt::QueuedConnection);
    camera.flush();
    QCOMPARE(camera.frozen->count(), 1);
    // Another process's frozen state is not this server's.
    setControl("state.json", R"({"timestamp":"99","pid":"4242","state":"2"})");
    QMetaObject::invokeMethod(camera.task(), "onUpdateState", Qt::QueuedConnection);
    camera.flush();
    // Still 1 from the step before: the foreign pid added no signal.
    QCOMPARE(camera.frozen->count(), 1);
}

void TestCameraTask::passwordStaysOut()
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log.clear();
    }
    // Installed before the camera is made, so messages from the task's start are collected too.
    g_previousHandler = qInstallMessageHandler(collectLog);
    setControl("shot.jpg", jpeg(320, 240));
    {
        Camera camera;
        QVERIFY(camera.connect());
        QCOMPARE(camera.snapshot().first, SHOT_OK);
        camera.start("print1", true);
        camera.flush();
        QMetaObject::invokeMethod(camera.task(), "onCloseDevice", Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(camera.closed->count(), 1, 20000);
    }
    // The camera was destroyed at the end of the block, so the last messages of its thread are in
    // the list.
    qInstallMessageHandler(g_previousHandler);

    QStringList lines;
    {
        QMutexLocker lock(&g_logMutex);
        lines = g_log;
    }
    // With an empty list the loop below would pass without checking anything.
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines)
        QVERIFY2(!line.contains(kPassword), qPrintable(line));
    for (const char *tool : {TOOL_PIDOF, TOOL_KILL, TOOL_KILLALL, TOOL_SYNC, TOOL_WGET, TOOL_RM}) {
        for (const QStringList &call : kwqtest::toolCalls(tool))
            QVERIFY2(!call.join(' ').contains(kPassword), tool);
    }
    // init() does not clear the records of wget and rm, so a call made by an earlier test would
    // fail here too.
    QVERIFY(kwqtest::toolCalls(TOOL_WGET).isEmpty());
    QVERIFY(kwqtest::toolCalls(TOOL_RM).isEmpty());
    // Only the server itself is given it.
    QVERIFY(serverStarts().last().second.contains(kUser + ":" + kPassword));
}

void TestCameraTask::snapshots_data()
{
    QTest::addColumn<QByteArray>("control"); // "name=content" lines for the server
    QTest::addColumn<int>("state");
    QTest::addColumn<QSize>("size"); // of the image handed on

    // Contents are passed as Base64, so line breaks inside a picture cannot split the
    // "name=content" lines.
    const QByteArray small = jpeg(320, 240);
    const QByteArray large = jpeg(640, 480);
    QTest::newRow("320 by 240") << "shot.jpg=" + small.toBase64() << int(SHOT_OK) << QSize(320, 240);
    // A picture of the wrong size is an error state, yet the image is still handed on.
    QTest::newRow("640 by 480, with its image") << "shot.jpg=" + large.toBase64() << int(SHOT_FILE_RESERROR)
                                               << QSize(640, 480);
    // The file exists but is empty, so the server answers 200 without a body; with no file at all
    // it answers 404, as in a later row.
    QTest::newRow("empty body") << QByteArray("shot.jpg=") << int(SHOT_FILE_INVALID) << QSize();
    // The server announces the full length and sends half, so the transfer itself is incomplete.
    // In the next row the announced length matches the half picture, and the fault lies in the
    // data alone.
    QTest::newRow("picture cut in transfer") << "shot.jpg=" + small.toBase64() + "\nshot.mode=" + QByteArray("cut").toBase64()
                                            << int(SHOT_FILE_INVALID) << QSize();
    QTest::newRow("picture cut short") << "shot.jpg=" + small.left(small.size() / 2).toBase64()
                                      << int(SHOT_FILE_INVALID) << QSize();
    QTest::newRow("not a picture") << "shot.jpg=" + QByteArray("hello").toBase64() << int(SHOT_FILE_INVALID)
                                  << QSize();
    QTest::newRow("401") << "shot.status=" + QByteArray("401").toBase64() << int(SHOT_WGET_ERROR) << QSize();
    QTest::newRow("no picture there (404)") << QByteArray() << int(SHOT_WGET_ERROR) << QSize();
    // The server keeps the connection open, so the task's own reply limit of 1000 ms ends the
    // wait. Keep this row last: a row after it would make a new shared camera, whose server then
    // runs on through the later tests.
    QTest::newRow("no answer") << "shot.mode=" + QByteArray("silent").toBase64() << int(SHOT_FILE_NOTEXIST) << QSize();
}

void TestCameraTask::snapshots()
{
    QFETCH(QByteArray, control);
    QFETCH(int, state);
    QFETCH(QSize, size);

    // The first row that runs makes the connection; later rows find it in place.
    if (!shared) {
        shared = std::make_unique<Camera>();
        QVERIFY(shared->connect());
    }
    for (const char *name : {"shot.jpg", "shot.mode", "shot.status"})
        QFile::remove(controlDir() + "/" + name);
    for (const QByteArray &line : control.split('\n')) {
        // Only the first "=" splits the line, so Base64 padding stays in the content. "shot.jpg="
        // creates an empty file, and an empty control value creates none.
        const int eq = line.indexOf('=');
        if (eq > 0)
            setControl(QString::fromLatin1(line.left(eq)), QByteArray::fromBase64(line.mid(eq + 1)));
    }
    const QPair<TaskShotState, QImage> shot = shared->snapshot();
    QCOMPARE(int(shot.first), state);
    // A default QSize is -1 by -1 and not valid; the table uses it for rows without an image.
    if (size.isValid())
        QCOMPARE(shot.second.size(), size);
    else
        QVERIFY(shot.second.isNull());
    // Nothing is left in a file.
    QVERIFY(QDir(applicationFolder(APP_TEMP_DIR)).entryList({"camera_*"}, QDir::Files).isEmpty());
    QVERIFY(QDir(applicationPath).entryList({"camera_*"}, QDir::Files).isEmpty());

    // The table's last row ends the shared camera.
    if (QByteArray(QTest::currentDataTag()) == "no answer") {
        // The task ends first, then whatever server it left behind.
        shared.reset();
        killServers();
    }
}

void TestCameraTask::snapshotOfAServerThatIsGone()
{
    Camera camera;
    QVERIFY(camera.connect());
    // The task is not told, so it still sends the request. That is why the result is
    // SHOT_WGET_ERROR and not SHOT_SERVER_NOTFOUND, as for a camera that is not connected.
    killServers();
    // The request is refused: an error of the request, no picture.
    const QPair<TaskShotState, QImage> shot = camera.snapshot();
    QCOMPARE(shot.first, SHOT_WGET_ERROR);
    QVERIFY(shot.second.isNull());
}

void TestCameraTask::timelapseVideo()
{
    setControl("shot.jpg", jpeg(320, 240));
    Camera camera;
    QVERIFY(camera.connect());
    camera.start("print_1", true, 30);
    // The first frame comes at the start and one more after each interval, so three take about
    // 1200 ms. The finish below has to be served before the next interval is over.
    QTRY_COMPARE_WITH_TIMEOUT(frameCount(recording("print_1")), 3, 20000);
    camera.call("onFinishTimelapse", "print_1");
    camera.flush();
    QVERIFY(!QFileInfo::exists(recording("print_1")));
    const QByteArray video = kwqtest::readHostFile(finished("print_1"));
    const QList<int> starts = frameStarts(video);
    QCOMPARE(starts.size(), 3);
    QCOMPARE(starts.first(), 0);
    // Between one frame's end and the next frame only zero bytes.
    for (int i = 1; i < starts.size(); ++i) {
        // Searches backwards from the next frame for the end marker FF D9 and steps over it. With
        // frames at 0 and 5000 and a marker at 4000, end is 4002 and 998 zero bytes must follow.
        const int end = video.lastIndexOf("\xFF\xD9", starts[i]) + 2;
        QVERIFY(end > starts[i - 1]);
        QCOMPARE(video.mid(end, starts[i] - end), QByteArray(starts[i] - end, '\0'));
    }
    // Finishing a video has to bring at least one call of the sync tool.
    QVERIFY(!kwqtest::toolCalls(TOOL_SYNC).isEmpty());

    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffprobe.isEmpty())
        KWQ_SKIP_MISSING("ffprobe (Debian package ffmpeg) is not installed");
    QProcess probe;
    // With -count_frames ffprobe decodes the stream and counts what it read, so the padding
    // between frames is checked with an independent reader.
    probe.start(ffprobe, {"-v", "error", "-f", "mjpeg", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=nb_read_frames", "-of", "csv=p=0", finished("print_1")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("3"));
}

void TestCameraTask::pauseAndResumeKeepOneChain()
{
    setControl("shot.jpg", jpeg(320, 240));
    Camera camera;
    QVERIFY(camera.connect());
    camera.start("job", true);
    camera.flush();
    // A start takes its first frame at once, without waiting for an interval.
    QCOMPARE(frameCount(recording("job")), 1);
    camera.call("onPauseTimelapse", "job");
    // With isNew false the recording goes on in the same file: the frame it takes at once is the
    // second there.
    camera.start("job", false);
    camera.flush();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(frameCount(recording("job")), 2);
    // One interval and a half on: one more frame, not two.
    QTest::qWait(kIntervalMs * 3 / 2);
    // After 900 ms one timer has fired once, which makes 3 frames. A timer left over from before
    // the pause would have added a fourth.
    QCOMPARE(frameCount(recording("job")), 3);
    bool active = false;
    QString last;
    camera.inspect().onThread([&] {
        active = camera.inspect().timerActive();
        last = camera.inspect().lastTimelapse();
    });
    QVERIFY(active);
    QCOMPARE(last, QString("job"));

    // A pause stops the timer; nothing more is written.
    camera.call("onPauseTimelapse", "job");
    camera.flush();
    camera.inspect().onThread([&] { active = camera.inspect().timerActive(); });
    QVERIFY(!active);
    const qint64 size = QFileInfo(recording("job")).size();
    // Longer than an interval, so a timer that was still running would have made the file grow.
    QTest::qWait(kIntervalMs * 3 / 2);
    QCOMPARE(QFileInfo(recording("job")).size(), size);
}

void TestCameraTask::stopAndFinishAfterPause()
{
    setControl("shot.jpg", jpeg(320, 240));
    Camera camera;
    QVERIFY(camera.connect());
    camera.start("first", true);
    camera.call("onPauseTimelapse", "first");
    camera.call("onStopTimelapse", "first");
    camera.flush();
    // A stop deletes the recording even though the pause had already ended the timer.
    QVERIFY(!QFileInfo::exists(recording("first")));

    camera.start("second", true);
    camera.call("onPauseTimelapse", "second");
    camera.call("onFinishTimelapse", "second");
    camera.flush();
    QVERIFY(!QFileInfo::exists(recording("second")));
    // A finish after a pause keeps the frame taken so far.
    QCOMPARE(frameCount(finished("second")), 1);

    // A stop naming another task leaves the running time-lapse alone.
    camera.start("third", true);
    camera.call("onStopTimelapse", "other");
    camera.flush();
    QString running;
    camera.inspect().onThread([&] { running = camera.inspect().runningTimelapse(); });
    // The name is compared with the running task's hash, so "other" changes nothing.
    QCOMPARE(running, QString("third"));
    QVERIFY(QFileInfo::exists(recording("third")));
}

void TestCameraTask::newTimelapseRemovesOtherVideos()
{
    setControl("shot.jpg", jpeg(320, 240));
    // The upper-case name checks that the ending is matched without regard to case; keep.txt
    // checks that files of other kinds stay.
    for (const char *name : {"old.mjpg", "LOUD.MJPG", "keep.txt"})
        QVERIFY(kwqtest::writeHostFile(applicationFile(APP_TEMP_DIR, name), "x"));
    Camera camera;
    QVERIFY(camera.connect());
    camera.start("fresh", true);
    camera.flush();
    // entryList sorts by name, so the expected list has to be in that order.
    QCOMPARE(QDir(applicationFolder(APP_TEMP_DIR)).entryList(QDir::Files), (QStringList{"fresh.mjpg", "keep.txt"}));
    // Not connected: a start touches nothing.
    Camera idle;
    // init() turned auto-connect off and connect() is not called, so this second task has no
    // server, while the first camera keeps its recording.
    idle.start("other", true);
    idle.flush();
    QVERIFY(!QFileInfo::exists(recording("other")));
    QVERIFY(QFileInfo::exists(recording("fresh")));
}

void TestCameraTask::taskHashesThatNameNoFile_data()
{
    QTest::addColumn<QString>("hash");
    QTest::newRow("parent folder") << "../x";
    QTest::newRow("sub folder") << "a/b";
    // The characters are harmless here; only the length makes this name unusable.
    QTest::newRow("65 characters") << QString(65, 'h');
}

void TestCameraTask::taskHashesThatNameNoFile()
{
    QFETCH(QString, hash);
    setControl("shot.jpg", jpeg(320, 240));
    // These files stand where the bad names would lead: "../x" to x.mjpg beside the temp folder
    // and "a/b" into its sub folder. If a name got through, a start, stop or finish would
    // overwrite, delete or move one of them.
    QVERIFY(kwqtest::writeHostFile(applicationPath + "/x.mjpg", "keep"));
    QVERIFY(QDir().mkpath(applicationFolder(APP_TEMP_DIR) + "/a"));
    QVERIFY(kwqtest::writeHostFile(applicationFile(APP_TEMP_DIR, "a/b.mjpg"), "keep"));
    // Listed after the files above are made, so any difference at the end comes from the task.
    const QStringList tempBefore = QDir(applicationFolder(APP_TEMP_DIR)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    Camera camera;
    QVERIFY(camera.connect());
    camera.start(hash, true);
    camera.call("onStopTimelapse", hash);
    camera.call("onFinishTimelapse", hash);
    camera.flush();
    QString running;
    camera.inspect().onThread([&] { running = camera.inspect().runningTimelapse(); });
    QVERIFY(running.isEmpty());
    QCOMPARE(kwqtest::readHostFile(applicationPath + "/x.mjpg"), QByteArray("keep"));
    QCOMPARE(kwqtest::readHostFile(applicationFile(APP_TEMP_DIR, "a/b.mjpg")), QByteArray("keep"));
    QCOMPARE(QDir(applicationFolder(APP_TEMP_DIR)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), tempBefore);
    // A finish writes below the video folder, so "../x" would have put the file here, one level
    // up.
    QVERIFY(!QFileInfo::exists(applicationFolder(APP_STAT_DIR) + "/x.mjpg"));
}

void TestCameraTask::inactiveSerialPortTakesNoFrames()
{
    setControl("shot.jpg", jpeg(320, 240));
    Camera camera;
    QVERIFY(camera.connect());
    camera.start("quiet", true);
    camera.flush();
    QMetaObject::invokeMethod(camera.task(), "onSerialPortActiveState", Qt::QueuedConnection, Q_ARG(bool, false));
    camera.flush();
    const qint64 size = QFileInfo(recording("quiet")).size();
    // The first frame has to be there, or the size comparison below would hold for a file that was
    // never written.
    QVERIFY(size > 0);
    // 1500 ms, so two intervals pass while the port is inactive.
    QTest::qWait(kIntervalMs * 5 / 2);
    QCOMPARE(QFileInfo(recording("quiet")).size(), size);
    // The timer kept running: frames come again once the port is active.
    QMetaObject::invokeMethod(camera.task(), "onSerialPortActiveState", Qt::QueuedConnection, Q_ARG(bool, true));
    // Frames that were skipped are not made up for: the count goes from 1 to 2, within at most
    // four intervals.
    QTRY_COMPARE_WITH_TIMEOUT(frameCount(recording("quiet")), 2, kIntervalMs * 4);
}

KWQ_TEST_MAIN(TestCameraTask)
#include "tst_cameratask.moc"
