// A factory restore cut at each of its steps. Nothing resumes a restore, so
// whatever the step, the printer must keep its identity (the printer
// configuration present with its serial number, model, language and
// extruders) and a known root password: the owner's, stored in the
// configuration, while root's has not been changed, or else exactly the
// one root was given. A child process (this test program) runs the restore
// and stops dead at the chosen step.

#include "restore/restoreglobals.h"
#include "restore/restoretask.h"

#include "restorefixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <unistd.h>

using namespace restorefixture;

namespace {

constexpr int CUT_EXIT = 97;
constexpr int LAST_STEP = 15;

int cutChild(const QString &point)
{
    // Only under the parent's device root, with the application directory
    // there as the restore program sets it.
    if (deviceRoot().isEmpty())
        return 2;
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    kwqrestore::setRestorePauses({0, 0});
    setPlatformCutPoint([&](const QString &p) {
        if (p == point)
            ::_exit(CUT_EXIT);
    });
    kwqrestore::RestoreTask task;
    task.processLoop();
    return 0;
}

} // namespace

class TestRestoreCuts : public QObject
{
    Q_OBJECT

private slots:
    void identityAndPasswordSurvive_data();
    void identityAndPasswordSurvive();
};

void TestRestoreCuts::identityAndPasswordSurvive_data()
{
    QTest::addColumn<int>("step");
    for (int step = 1; step <= LAST_STEP; ++step)
        QTest::newRow(qPrintable(QStringLiteral("after step %1").arg(step))) << step;
}

void TestRestoreCuts::identityAndPasswordSurvive()
{
    QFETCH(int, step);
    build();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--cut-at"), QStringLiteral("restore step %1").arg(step)});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), CUT_EXIT);

    ::Config cfg;
    QVERIFY2(cfg.loadFile(), "no printer configuration");
    QCOMPARE(cfg.printerSerialNo, QStringLiteral("10081550777"));
    QCOMPARE(cfg.printerType, KELVO3D_Finch);
    QCOMPARE(cfg.language, QStringLiteral("fr"));
    QCOMPARE(cfg.extruderCount, 1);
    const QStringList given = passwordsGiven();
    if (given.isEmpty())
        QCOMPARE(cfg.sshPassword, QStringLiteral("oldpass"));
    else
        QCOMPARE(QStringLiteral("root:") + cfg.sshPassword, given.last());
    QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_PASSWD)).isEmpty());
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--cut-at") == 0) {
        // The child works under the parent's device root.
        QCoreApplication app(argc, argv);
        return cutChild(QString::fromLocal8Bit(argv[2]));
    }
    kwqinstall::keepRootsInMemory();
    if (!kwqtest::setUp(argv[0]))
        return 2;
    QCoreApplication app(argc, argv);
    TestRestoreCuts tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return kwqtest::runResult(QTest::qExec(&tc, argc, argv));
}

#include "tst_restorecuts.moc"
