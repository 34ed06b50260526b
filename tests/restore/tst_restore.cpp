// The restore program as a program (offscreen), once with its real pauses:
// it resets the owner's printer, shows the result for 4 s and hands the
// screen back to the user interface build of the printer's orientation.

#include "restorefixture.h"

#include <QElapsedTimer>
#include <QTest>

using namespace restorefixture;

class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    void resetsAndHandsBack();
    void versionOption();
};

void TestRestore::resetsAndHandsBack()
{
    const QString program = kwqtest::builtProgram(QStringLiteral("KWQRestore"));
    QVERIFY2(!program.isEmpty(), "KWQRestore is not built");
    build();
    const QString ui = QString::fromLatin1(DEFAULT_APPLICATION_PATH) + QStringLiteral("/KWQUI");
    kwqtest::installFakeTool(ui);
    kwqtest::installFakeTool(ui + QStringLiteral("_portrait"));

    QElapsedTimer clock;
    clock.start();
    const kwqinstall::ProgramRun run = kwqinstall::runProgram(program, {}, kwqtest::root(), 60000);
    QVERIFY2(run.finished, run.output.constData());
    QCOMPARE(run.exitCode, 0);
    // Start 500 ms, thirteen pauses of 300 ms and one of 1 s, the result 4 s.
    QVERIFY2(clock.elapsed() >= 9400, qPrintable(QString::number(clock.elapsed())));
    const QStringList log = run.lines();
    QVERIFY2(log.contains("[Restore] start KWQ restore"), run.output.constData());
    QVERIFY(log.contains("[Restore] Restore Successfully"));
    QVERIFY(log.contains("[Restore] start KWQ  false false"));

    // The owner's printer is gone; the screen goes back to the rotated build.
    QStringList expected = appAfter() << QStringLiteral("KWQUI_portrait");
    expected.sort();
    QCOMPARE(QStringList(kwqinstall::treeSnapshot(app()).keys()), expected);
    QCOMPARE(QStringList(kwqinstall::treeSnapshot(storage()).keys()), storageAfter());
    QVERIFY(kwqtest::readFile(QString::fromLatin1(NETWORK_INTERFACES_FILE)).startsWith(
        "# /etc/network/interfaces -- configuration file for ifup(8), ifdown(8)\n"));
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(NETWORK_INTERFACES_FILE)).count('\n'), 32);
    const QStringList given = passwordsGiven();
    QCOMPARE(given.size(), 1);
    QVERIFY(!run.output.contains(given.first().mid(5).toUtf8()));
    QTRY_COMPARE(kwqtest::toolCalls(ui), (QList<QStringList>{{"-platform", "offscreen", "-force"}}));
    QVERIFY(kwqtest::toolCalls(ui + QStringLiteral("_portrait")).isEmpty());
}

void TestRestore::versionOption()
{
    const kwqinstall::ProgramRun run
        = kwqinstall::runProgram(kwqtest::builtProgram(QStringLiteral("KWQRestore")), {"-version"}, kwqtest::root());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines(), (QStringList{"[Restore] start KWQ restore", "0.1.0.840"}));
}

KWQ_TEST_MAIN(TestRestore)
#include "tst_restore.moc"
