// The auxiliary daemons' frame in process: each program's options, the
// printer id, the single-instance guard against pidof's output, the
// one-shot delivery, and the HTTP request's time-out, cap and bounded
// buffer against the HTTP peer.

#include "auxharness.h"
#include "kwqplatform.h"
#include "monitor/monitoroptions.h"
#include "network/protocol.h"
#include "auxframe.h"
#include "standinui.h"
#include "testroot.h"
#include "timesync/timesyncoptions.h"
#include "updater/updateroptions.h"
#include "utility/VersionUtility.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QtTest>

#include <unistd.h>

namespace {

const AuxProgram kProbe = {"KWQProbe", "[KWQProbe]", "0.0.0.1"};

// Each program's options in one line, for the option tables.
QString summary(const MonitorOptions &o)
{
    return QStringLiteral("version=%1 watch=%2 factory=%3").arg(o.version).arg(o.enableBatteryMonitor).arg(o.factory);
}

QString summary(const UpdaterOptions &o)
{
    // Each arg() call fills the lowest-numbered markers still left: the two flags take %1 and %2,
    // the seven strings %3 to %9, the next three %10 to %12, then count and sleep. A new field has
    // to keep both orders in step.
    return QStringLiteral("version=%1 factory=%2 id=%3 printer=%4 lang=%5 serial=%6 ver=%7 firmver=%8 "
                          "f1=%9 f2=%10 p1=%11 p2=%12 count=%13 sleep=%14")
        .arg(o.version)
        .arg(o.factory)
        .arg(o.id, o.printer, o.lang, o.serial, o.ver, o.firmVer, o.totalUsed1)
        .arg(o.totalUsed2, o.totalPrintUsed1, o.totalPrintUsed2)
        .arg(o.count)
        .arg(o.sleepSeconds);
}

QString summary(const TimeSyncOptions &o)
{
    return QStringLiteral("version=%1 id=%2 printer=%3 lang=%4 serial=%5 ver=%6 firmver=%7 sleep=%8")
        .arg(o.version)
        .arg(o.id, o.printer, o.lang, o.serial, o.ver, o.firmVer)
        .arg(o.sleepSeconds);
}

// A request task with a fixed URL that keeps what it was handed.
class ProbeTask : public HttpQueryTask
{
    Q_OBJECT

public:
    explicit ProbeTask(const QString &target)
        : HttpQueryTask(kProbe, 0, nullptr)
        , url(target)
    {
    }

    // Written by handleReply() and read by the tests only after runOnThread() has returned, when
    // the task's thread has ended, so they need no lock.
    int replies = 0;
    QByteArray body;
    bool dropped = false;

protected:
    QString requestUrl() override { return url; }
    void handleReply(const QByteArray &replyBody, bool replyDropped) override
    {
        ++replies;
        body = replyBody;
        dropped = replyDropped;
    }

private:
    const QString url;
};

// Run a task on a thread of its own, as the programs do, until it ends;
// `onThread` is queued to the task's thread right after the start.
bool runOnThread(ProbeTask &task, int timeoutMs, std::function<void()> onThread = nullptr)
{
    QThread thread;
    task.moveToThread(&thread);
    // The signal is emitted on the new thread before its event loop starts, so processLoop()
    // begins there ahead of the queued onThread call.
    QObject::connect(&thread, &QThread::started, &task, &HttpQueryTask::processLoop);
    // The QThread object belongs to the calling thread, which is blocked in wait() below. A queued
    // quit() would never be delivered, so the connection has to be direct.
    QObject::connect(&task, &HttpQueryTask::taskFinished, &thread, &QThread::quit, Qt::DirectConnection);
    thread.start();
    if (onThread)
        QMetaObject::invokeMethod(&task, onThread, Qt::QueuedConnection);
    const bool ended = thread.wait(timeoutMs);
    if (!ended) {
        // The thread and the caller's task must not be destroyed while the thread runs, so even a
        // task that overran is stopped and waited for. This wait has no limit: it ends once the
        // worker is back in its event loop.
        thread.exit(0);
        thread.wait();
    }
    return ended;
}

QString peerUrl(quint16 port)
{
    return QStringLiteral("http://127.0.0.1:%1/admin/probe.php?id=0").arg(port);
}

} // namespace

// Qt Test fills the rows of a test from the slot of the same name with _data, runs the test once
// for each row, and calls cleanup() after every run, failed ones included.
class TestAuxFrame : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void options_data();
    void options();
    void argumentsAreLatin1();
    void printerId_data();
    void printerId();

    void guard_data();
    void guard();

    void deliveryToTheScreen();
    void deliveryToAClosedPort();

    void requestTimesOut();
    void requestWithoutUrl();
    void capAndBoundedBuffer();
};

void TestAuxFrame::cleanup()
{
    // The settings and the port variable are shared by the whole process, so a short time-out or a
    // closed port would carry over into the next test.
    VersionUtility::setServiceSettings(ServiceSettings());
    qunsetenv("KWQ_LOCAL_PORT");
}

// ---- options ----

void TestAuxFrame::options_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");

    // Expected line for the rows that vary only in id, printer, count and sleep; the other fields
    // must stay empty or 0.
    const QString u0 = "version=0 factory=0 id=%1 printer=%2 lang= serial= ver= firmver= f1= f2= p1= p2= "
                       "count=%3 sleep=%4";
    QTest::newRow("updater: nothing") << "updater" << QStringList() << u0.arg("", "", "0", "0");
    QTest::newRow("updater: -version after others")
        << "updater" << QStringList{"-id", "5", "-sleep", "3", "-version"}
        << "version=1 factory=0 id=5 printer= lang= serial= ver= firmver= f1= f2= p1= p2= count=0 sleep=3";
    // Naming an option twice arms it once: the single 5 is enough.
    QTest::newRow("updater: -sleep -sleep 5") << "updater" << QStringList{"-sleep", "-sleep", "5"}
                                              << u0.arg("", "", "0", "5");
    // An option waits for a value, and several can wait at once. X goes to -id, and -printer is
    // left without one.
    QTest::newRow("updater: -id -printer X") << "updater" << QStringList{"-id", "-printer", "X"}
                                             << u0.arg("X", "", "0", "0");
    QTest::newRow("updater: -printer stays armed") << "updater" << QStringList{"-id", "-printer", "X", "Y"}
                                                   << u0.arg("X", "Y", "0", "0");
    QTest::newRow("updater: a value with nothing armed is dropped")
        << "updater" << QStringList{"-platform", "eglfs", "stray", "-count", "12"} << u0.arg("", "", "12", "0");
    // "-ID" is not an option, so the waiting -id takes it as its value. After that nothing is
    // armed, and both "-Sleep" and "4" are dropped.
    QTest::newRow("updater: names are case-sensitive") << "updater" << QStringList{"-id", "-ID", "-Sleep", "4"}
                                                       << u0.arg("-ID", "", "0", "0");
    // The whole value has to be a number: "7x" gives 0, not 7.
    QTest::newRow("updater: not a number gives 0") << "updater" << QStringList{"-count", "7x", "-sleep", "ten"}
                                                   << u0.arg("", "", "0", "0");
    // The text is one argument, so the " -id 9" inside it is not read as an option.
    QTest::newRow("updater: blanks and quotes stay one value")
        << "updater" << QStringList{"-printer", "Kelvo3D \"Finch\" -id 9"}
        << u0.arg("", "Kelvo3D \"Finch\" -id 9", "0", "0");
    // The screen's full argument list, as it starts the updater.
    QTest::newRow("updater: the screen's list, & dropped")
        << "updater"
        << QStringList{"-platform", "eglfs", "-id", "0123", "-printer", "Kelvo3D Finch", "-ver", "0.9.2.1026",
                       "-lang", "en", "-serial", "10081550001", "-fusedmg1", "1234.5", "-fusedmg2", "0.0",
                       "-pusedmg1", "99.0", "-pusedmg2", "1.5", "-count", "17", "-firmver", "1.0.7.2",
                       "-factory", "-sleep", "10", "&"}
        << "version=0 factory=1 id=0123 printer=Kelvo3D Finch lang=en serial=10081550001 ver=0.9.2.1026 "
           "firmver=1.0.7.2 f1=1234.5 f2=0.0 p1=99.0 p2=1.5 count=17 sleep=10";

    const QString t0 = "version=0 id=%1 printer=%2 lang= serial= ver= firmver= sleep=%3";
    // The updater takes -factory as a flag, but the time sync has no such option, so here it fills
    // the waiting -printer.
    QTest::newRow("time sync: -factory is a plain value") << "timesync" << QStringList{"-printer", "-factory"}
                                                          << t0.arg("", "-factory", "0");
    QTest::newRow("time sync: -factory with nothing armed is dropped")
        << "timesync" << QStringList{"-factory", "-id", "7", "&"} << t0.arg("7", "", "0");
    // Three options wait at once and the values go out in a fixed order, id before printer before
    // sleep, whatever order the options came in: A, B and 2.
    QTest::newRow("time sync: priority over the order given")
        << "timesync" << QStringList{"-sleep", "-printer", "-id", "A", "B", "2"} << t0.arg("A", "B", "2");
    QTest::newRow("time sync: -version anywhere") << "timesync" << QStringList{"-printer", "P", "-version"}
                                                  << "version=1 id= printer=P lang= serial= ver= firmver= sleep=0";

    QTest::newRow("monitor: watching by default") << "monitor" << QStringList() << "version=0 watch=1 factory=0";
    // Of -enable and -disable the last one given wins, as this row and the next show.
    QTest::newRow("monitor: -disable -enable watches") << "monitor" << QStringList{"-disable", "-enable"}
                                                       << "version=0 watch=1 factory=0";
    QTest::newRow("monitor: -enable -disable does not") << "monitor" << QStringList{"-enable", "-disable"}
                                                        << "version=0 watch=0 factory=0";
    QTest::newRow("monitor: the screen's list")
        << "monitor" << QStringList{"-platform", "eglfs", "-disable", "-factory", "&"}
        << "version=0 watch=0 factory=1";
    QTest::newRow("monitor: -version last") << "monitor" << QStringList{"-enable", "-version"}
                                            << "version=1 watch=1 factory=0";
}

void TestAuxFrame::options()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // Every name other than the two tested below is parsed as time sync, so a misspelt program
    // name in a row would end up there.
    QString got;
    if (program == "monitor")
        got = summary(parseMonitorOptions(args));
    else if (program == "updater")
        got = summary(parseUpdaterOptions(args));
    else
        got = summary(parseTimeSyncOptions(args));
    QCOMPARE(got, expected);
}

void TestAuxFrame::argumentsAreLatin1()
{
    char name[] = "KWQUpdater";
    char option[] = "-printer";
    // Neither byte is valid UTF-8 here. Read as Latin-1, each becomes the character with the same
    // number, U+00E9 and U+00FF.
    char value[] = "Caf\xe9 \xff";
    char *argv[] = {name, option, value, nullptr};
    const QStringList args = auxArguments(3, argv);
    // Three arguments go in and two come out: the program name is left out.
    QCOMPARE(args, (QStringList{"-printer", QString::fromUtf8("Café ÿ")}));
}

void TestAuxFrame::printerId_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("sent");
    QTest::newRow("leading zeros") << "007" << "7";
    QTest::newRow("letters") << "abc" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("negative") << "-5" << "0";
    // The largest unsigned 64-bit number, 2^64 - 1, is still kept; the next row is one more and
    // falls back to 0.
    QTest::newRow("largest") << "18446744073709551615" << "18446744073709551615";
    QTest::newRow("too large") << "18446744073709551616" << "0";
}

void TestAuxFrame::printerId()
{
    QFETCH(QString, given);
    QFETCH(QString, sent);
    QCOMPARE(normalisedPrinterId(given), sent);
}

// ---- guard ----

void TestAuxFrame::guard_data()
{
    // The rows need this process's real id, because the guard has to leave its own process out of
    // the list.
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("mayRun");
    QTest::addColumn<QList<qint64>>("others");
    QTest::newRow("no output (no pidof)") << QByteArray() << true << QList<qint64>();
    QTest::newRow("only this process") << self + "\n" << true << QList<qint64>();
    // 8 is missing from the expected list because ids up to 10 are not counted.
    QTest::newRow("1234 567 8 refuses") << QByteArray("1234 567 8\n") << false << QList<qint64>{1234, 567};
    QTest::newRow("ids up to 10 do not count") << self + " 10 9 1\n" << true << QList<qint64>();
    QTest::newRow("another copy") << "4321 " + self + "\n" << false << QList<qint64>{4321};
    QTest::newRow("blanks around") << "   " + self + "    4321  \n" << false << QList<qint64>{4321};
    // 4321 would refuse the start if the second line were read.
    QTest::newRow("only the first line") << self + "\n4321\n" << true << QList<qint64>();
    QTest::newRow("not numbers") << "abc " + self + " 12x\n" << true << QList<qint64>();
}

void TestAuxFrame::guard()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, mayRun);
    QFETCH(QList<qint64>, others);
    const QString pidof = QString::fromLatin1(TOOL_PIDOF);
    kwqtest::installFakeTool(pidof, 0, output);
    // Calls recorded for earlier rows would spoil the exact comparison at the end.
    kwqtest::clearToolCalls(pidof);
    QList<qint64> listed;
    QCOMPARE(testOnlyOneInstance(QStringLiteral("KWQUpdater"), "[KWQUpdater]", &listed), mayRun);
    QCOMPARE(listed, others);
    // The name is pidof's one argument.
    QCOMPARE(kwqtest::toolCalls(pidof), (QList<QStringList>{{"KWQUpdater"}}));
}

// ---- delivery ----

void TestAuxFrame::deliveryToTheScreen()
{
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    qputenv("KWQ_LOCAL_PORT", QByteArray::number(ui.port()));

    QueryCommand command;
    command.command = QStringLiteral("system.powerloss");
    // Whatever the caller left in the header, the message goes out as the
    // frame defines it.
    command.valid = false;
    // These values, like the cleared valid flag, are the opposite of what the receiver must see.
    command.isServerConnected = true;
    command.descriptor = 77;
    QVERIFY(deliverMessage(command));
    QTRY_COMPARE(ui.frames().size(), 1);
    // Leaves time for a second frame or connection, which the next two checks would then find.
    QTest::qWait(100);
    QCOMPARE(ui.frames().size(), 1);
    QCOMPARE(ui.connections(), 1);

    // Built from an untouched command, so it carries the default header and not the one spoiled
    // above.
    QByteArray expected;
    QueryCommand reference;
    reference.command = QStringLiteral("system.powerloss");
    reference.getBuffer(expected);
    const QByteArray frame = ui.frames().at(0).bytes;
    // A fixed size catches a change in getBuffer() itself, which would alter both sides of the
    // next comparison alike.
    QCOMPARE(frame.size(), 64);
    QCOMPARE(frame, expected);
    QueryCommand decoded;
    QVERIFY(decoded.loadBuffer(frame, 0, frame.size()));
    // The decoded header shows the defaults again: the 77 and both inverted flags did not reach
    // the screen.
    QCOMPARE(decoded.typeID, 1);
    QVERIFY(decoded.valid);
    QVERIFY(!decoded.isServerConnected);
    QCOMPARE(decoded.descriptor, qint64(-1));
    QCOMPARE(decoded.command, QStringLiteral("system.powerloss"));
}

void TestAuxFrame::deliveryToAClosedPort()
{
    qputenv("KWQ_LOCAL_PORT", QByteArray::number(kwqtest::StandInUi::closedPort()));
    QueryCommand command;
    command.command = QStringLiteral("system.powerloss");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!deliverMessage(command));
    // A closed local port refuses at once, so a failure faster than the connect limit shows that
    // the refusal was noticed and not waited out.
    QVERIFY2(clock.elapsed() < DELIVERY_CONNECT_MS, qPrintable(QString::number(clock.elapsed())));
}

// ---- the HTTP request ----

// A server that takes the request and never answers: the request ends at
// the settings' time-out as an unusable (empty) reply, and the task ends.
void TestAuxFrame::requestTimesOut()
{
    auxtest::HttpPeer peer;
    QVERIFY(peer.startBlackhole());
    ServiceSettings settings;
    settings.requestTimeoutMs = 400;
    VersionUtility::setServiceSettings(settings);

    ProbeTask task(peerUrl(peer.port()));
    // Qt Test fails the test if an announced message never comes, so this also checks that the
    // time-out was reported.
    QTest::ignoreMessage(QtDebugMsg, "[KWQProbe] request timed out");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(runOnThread(task, 10000));
    // 360 is 90 % of the 400 ms, which leaves room for a timer that fires slightly early.
    QVERIFY2(clock.elapsed() >= 360 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(task.replies, 1);
    // A time-out is handed over as an empty body; the dropped flag stays clear, unlike for a body
    // over the cap.
    QVERIFY(!task.dropped);
    QCOMPARE(task.body, QByteArray());
    QCOMPARE(peer.requests().size(), 1);

    // The settings can only shorten the standard limit.
    settings.requestTimeoutMs = HttpQueryTask::REQUEST_TIMEOUT_MS * 2;
    VersionUtility::setServiceSettings(settings);
    ProbeTask patient(peerUrl(peer.port()));
    // Still waiting after 1500 ms, well past the 400 ms used above. runOnThread() then stops the
    // thread, so the full limit is not waited out.
    QVERIFY(!runOnThread(patient, 1500));
}

void TestAuxFrame::requestWithoutUrl()
{
    // Braces are needed: with round brackets this line would declare a function instead of a task.
    ProbeTask task{QString()};
    QTest::ignoreMessage(QtDebugMsg, "[KWQProbe] no request URL, nothing to ask");
    QVERIFY(runOnThread(task, 5000));
    // The task ends without calling handleReply(), so an empty URL differs from an empty reply,
    // which counts as one.
    QCOMPARE(task.replies, 0);
}

// A body far over the cap while the worker is busy: the reply buffers at
// most its bounded read buffer, so the peer can hand over only what the
// sockets hold before the body is dropped, not the whole body.
void TestAuxFrame::capAndBoundedBuffer()
{
    // 256 MiB, far more than the socket buffers are expected to hold, so a reply read without a
    // bound would stand out in the count below.
    constexpr qint64 bodyBytes = 256LL * 1024 * 1024;
    auxtest::HttpPeer peer;
    QVERIFY(peer.startStream(bodyBytes));

    ProbeTask task(peerUrl(peer.port()));
    // The cap, 1 MiB less one byte, is written out in the message, so a new cap needs a new text
    // here.
    QTest::ignoreMessage(QtDebugMsg, "[KWQProbe] reply over 1048575 bytes dropped");
    // The sleep blocks the task's event loop for 1.5 s while the peer keeps sending, so whatever
    // arrives has to wait in the buffers.
    QVERIFY(runOnThread(task, 30000, [] { QThread::msleep(1500); }));
    QCOMPARE(task.replies, 1);
    QVERIFY(task.dropped);
    QCOMPARE(task.body, QByteArray());
    // The first line is the request and the second the peer's "sent" line, written only when its
    // answer ends, hence the repeated check.
    QTRY_COMPARE(peer.requests().size(), 2);
    const QString sent = peer.requests().at(1);
    QVERIFY2(sent.startsWith("sent "), qPrintable(sent));
    const qint64 sentBytes = sent.mid(5).toLongLong();
    // 64 MiB is a quarter of the body: generous for what the sockets may hold, yet far below a
    // full transfer.
    QVERIFY2(sentBytes < 64LL * 1024 * 1024, qPrintable(sent));
}

KWQ_TEST_MAIN(TestAuxFrame)
#include "tst_auxframe.moc"
