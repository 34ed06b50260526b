// The updater and the time-sync program against a service that accepts
// the request and never answers: the run ends at the settings' time-out
// with nothing sent; a copy started meanwhile exits at once without asking,
// and one started afterwards runs. Uses the system's pidof (lock
// "system_pidof").

#include "auxharness.h"
#include "kwqplatform.h"
#include "standinui.h"
#include "testroot.h"

#include <QtTest>

namespace {

constexpr int kTimeoutMs = 1500;

} // namespace

class TestBlackhole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hungRequestEnds_data();
    void hungRequestEnds();
};

void TestBlackhole::initTestCase()
{
    auxtest::installSystemPidof();
}

void TestBlackhole::hungRequestEnds_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("updater") << "KWQUpdater";
    QTest::newRow("time sync") << "KWQTimeSync";
}

void TestBlackhole::hungRequestEnds()
{
    QFETCH(QString, name);
    const QString program = auxtest::installProgram(name);
    QVERIFY(!program.isEmpty());
    auxtest::HttpPeer peer;
    QVERIFY(peer.startBlackhole());
    auxtest::writeServiceSettings(peer.port(), kTimeoutMs);
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    const QStringList args{"-ver", "0.9.2.1026", "-lang", "en", "-sleep", "0"};
    const QStringList env{ui.portEnvironment()};

    auxtest::Run first;
    const qint64 startedAt = platformElapsedMs();
    QVERIFY(first.start(program, args, env));
    QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 1, 5000);

    auxtest::Run meanwhile;
    QVERIFY(meanwhile.start(program, args, env));
    QVERIFY2(meanwhile.waitForEnd(3000), meanwhile.output().constData());
    QCOMPARE(meanwhile.exitCode(), 0);
    QVERIFY(first.running());

    QVERIFY2(first.waitForEnd(10000), first.output().constData());
    const qint64 ranMs = platformElapsedMs() - startedAt;
    QCOMPARE(first.exitCode(), 0);
    QVERIFY2(ranMs >= kTimeoutMs * 9 / 10 && ranMs < kTimeoutMs + 4000, qPrintable(QString::number(ranMs)));
    QVERIFY(first.output().contains("request timed out"));
    QCOMPARE(peer.requests().size(), 1);

    // The guard let nothing stay behind: the next check runs and asks.
    auxtest::Run after;
    QVERIFY(after.start(program, args, env));
    QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 2, 5000);
    QVERIFY2(after.waitForEnd(10000), after.output().constData());
    QCOMPARE(after.exitCode(), 0);
    QTest::qWait(100);
    QCOMPARE(ui.frames().size(), 0);
}

KWQ_TEST_MAIN(TestBlackhole)
#include "tst_blackhole.moc"
