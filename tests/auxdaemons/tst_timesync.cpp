// The built time-sync program with its clock frozen at 2017-05-10 00:00:00
// UTC: the reply table against the HTTP peer, with the one TimeSyncData
// (or none) at the stand-in UI, and its request to the time page.

#include "auxharness.h"
#include "network/protocol-ui.h"
#include "standinui.h"
#include "testroot.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

class TestTimeSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replies_data();
    void replies();

private:
    // Path of the installed program, set once in initTestCase and used by each row of replies().
    QString program;
};

void TestTimeSync::initTestCase()
{
    if (!auxtest::faketimeAvailable())
        KWQ_SKIP_MISSING("faketime is not installed (scripts/setup.sh installs it)");
    program = auxtest::installProgram("KWQTimeSync");
    QVERIFY(!program.isEmpty());
}

// The reply body, whether a message goes out, and its offset.
void TestTimeSync::replies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<qint64>("offset");

    // The zone is subtracted to reach UTC: 08:00:45 +0800 is 00:00:45, which is 45 s ahead of the
    // frozen clock.
    QTest::newRow("+0800, 45 s ahead") << QByteArray("2017-05-10 08:00:45 +0800") << true << qint64(45);
    // 19:00:20 -0500 is 00:00:20 UTC. An offset of 20 s is below the limit, so no message goes
    // out.
    QTest::newRow("-0500, 20 s ahead: nothing") << QByteArray("2017-05-09 19:00:20 -0500") << false << qint64(0);
    // The limit of 30 s is inclusive, as this row and the next show with 30 and 29. It holds in
    // both directions, as the -30 s row shows.
    QTest::newRow("30 s") << QByteArray("2017-05-10 00:00:30 +0000") << true << qint64(30);
    QTest::newRow("29 s: nothing") << QByteArray("2017-05-10 00:00:29 +0000") << false << qint64(0);
    QTest::newRow("-30 s") << QByteArray("2017-05-09 23:59:30 +0000") << true << qint64(-30);
    QTest::newRow("+0530, 10 s ahead: nothing") << QByteArray("2017-05-10 05:30:10 +0530") << false << qint64(0);
    // The sign applies to the zone's minutes as well: 19:30 plus 3 h 30 min is 23:00 UTC, which is
    // 3600 s behind.
    QTest::newRow("-0330, an hour behind") << QByteArray("2017-05-09 19:30:00 -0330") << true << qint64(-3600);
    QTest::newRow("a day behind") << QByteArray("2017-05-09 00:00:00 +0000") << true << qint64(-86400);
    QTest::newRow("trailing line feed") << QByteArray("2017-05-10 00:00:45 +0000\n") << true << qint64(45);
    QTest::newRow("two spaces: nothing") << QByteArray("2017-05-10  00:00:45 +0000") << false << qint64(0);
    QTest::newRow("+08:00: nothing") << QByteArray("2017-05-10 08:00:45 +08:00") << false << qint64(0);
    QTest::newRow("no sign: nothing") << QByteArray("2017-05-10 08:00:45 00800") << false << qint64(0);
    // A zone with the right sign and length but a bad digit counts as zero and does not reject the
    // reply. The 08:00:45 is then taken as UTC: 8 * 3600 + 45 = 28845.
    QTest::newRow("+08a0 counts as +0000") << QByteArray("2017-05-10 08:00:45 +08a0") << true << qint64(28845);
    QTest::newRow("not a date: nothing") << QByteArray("2017-13-10 08:00:45 +0000") << false << qint64(0);
    QTest::newRow("18 bytes: nothing") << QByteArray("2017-05-1000:00:45") << false << qint64(0);
    // The date text is 25 bytes long, so 25 spaces bring the reply to exactly 50, the longest that
    // is still accepted.
    QTest::newRow("50 bytes") << QByteArray("2017-05-10 00:00:45 +0000") + QByteArray(25, ' ') << true
                              << qint64(45);
    QTest::newRow("51 bytes: nothing") << QByteArray("2017-05-10 00:00:45 +0000") + QByteArray(26, ' ') << false
                                       << qint64(0);
    QTest::newRow("empty: nothing") << QByteArray() << false << qint64(0);
}

void TestTimeSync::replies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, sent);
    QFETCH(qint64, offset);

    auxtest::HttpPeer peer;
    QVERIFY(peer.start());
    peer.setReply(body);
    // The peer's port is known only once it has started, and the program needs the settings when
    // it runs, so this stands between the two.
    auxtest::writeServiceSettings(peer.port());
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());

    auxtest::Run run;
    QVERIFY(run.start(program,
                      {"-platform", "eglfs", "-printer", "Kelvo3D Finch", "-ver", "0.9.2.1026", "-lang", "en",
                       "-serial", "10081550001", "-factory", "-sleep", "0", "&"},
                      auxtest::frozenClock("2017-05-10 00:00:00") << ui.portEnvironment()));
    // The program must have ended before its requests are counted, or a second one could still
    // follow.
    QVERIFY2(run.waitForEnd(20000), run.output().constData());
    QVERIFY2(run.exitCode() == 0, run.output().constData());

    // One request to the time page, with nothing appended.
    QCOMPARE(peer.requests().size(), 1);
    const QString line = peer.requests().at(0);
    QVERIFY2(line.startsWith("GET /admin/time.php?id=0&hash=100815500010007&"), qPrintable(line));
    // The "#" in the local time has to arrive as %23, because a bare one would start the fragment
    // and cut the rest off the query.
    QVERIFY2(line.contains("&appname=KWQTimeSync&localtime=2017-05-10X00-00-00Zq7%23pL&"), qPrintable(line));
    // The second word of the request line is its target. With "mlan0addr" as the last key, nothing
    // like the updater's usage fields has been added.
    const QUrlQuery query(QUrl(line.section(' ', 1, 1)).query());
    QCOMPARE(query.queryItems().last().first, QStringLiteral("mlan0addr"));

    // Without this wait the check for zero frames could pass simply because a message had not
    // arrived yet.
    QTest::qWait(150);
    if (!sent) {
        QCOMPARE(ui.frames().size(), 0);
        return;
    }
    QTRY_COMPARE(ui.frames().size(), 1);
    QCOMPARE(ui.frames().at(0).typeID, 29);
    TimeSyncData data;
    const QByteArray frame = ui.frames().at(0).bytes;
    // The type number and the size are written out so that a change of the wire format fails here,
    // even if loadBuffer has been changed to match.
    QCOMPARE(frame.size(), 36);
    QVERIFY(data.loadBuffer(frame, 0, frame.size()));
    QVERIFY(data.valid);
    QCOMPARE(data.descriptor, qint64(-1));
    QCOMPARE(data.offset_seconds, offset);
}

KWQ_TEST_MAIN(TestTimeSync)
#include "tst_timesync.moc"
