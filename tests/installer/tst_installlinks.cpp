// Links planted under the installed system: no file of an installation is
// written through a link, at its own path or on the way to it. A link on
// the way (the time-zone folder, its parent, a folder of the archive) fails
// the installation before anything is written, leaving the system all old;
// a link where a file goes (a program, its new file, a zone file) is
// replaced by the file, leaving the system all new. What the links point
// to is never touched.

#include "installer/installtask.h"

#include "installfixture.h"
#include "logcapture.h"

#include <QTest>

using namespace installfixture;

namespace {

const Files OLD_ZONES{{"UTC", "TZif old UTC"}, {"Europe/", {}}, {"Europe/Paris", "TZif old Paris"}};
const Files NEW_ZONES{{"UTC", "TZif new UTC"}, {"Europe/", {}}, {"Europe/Paris", "TZif new Paris"}};

} // namespace

class TestInstallLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plantedLinks_data();
    void plantedLinks();

private:
    Update update;
};

void TestInstallLinks::initTestCase()
{
    QVERIFY(prepare(update, kwqtest::root() + QStringLiteral("/update"), OLD_ZONES, NEW_ZONES));
}

void TestInstallLinks::plantedLinks_data()
{
    QTest::addColumn<QString>("link");   // relative to the application directory
    QTest::addColumn<QString>("target"); // relative to the folder outside
    QTest::addColumn<bool>("allNew");
    QTest::addColumn<QString>("message");
    QTest::newRow("at resources") << "resources"
                                  << "resources" << false << "link in the way \"/opt/Kelvo3D/resources\"";
    QTest::newRow("at resources/zoneinfo") << "resources/zoneinfo"
                                           << "zoneinfo" << false
                                           << "link in the way \"/opt/Kelvo3D/resources/zoneinfo\"";
    QTest::newRow("at a folder on the way to a zone file") << "resources/zoneinfo/Europe"
                                                           << "Europe" << false << "dir # 1 dirname invalid";
    QTest::newRow("at a program's new file") << "KWQServer.new"
                                             << "kept" << true << QString();
    QTest::newRow("at a program") << "KWQMonitor"
                                  << "kept" << true << QString();
    QTest::newRow("at a zone file") << "resources/zoneinfo/UTC"
                                    << "kept" << true << QString();
}

void TestInstallLinks::plantedLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, allNew);
    QFETCH(QString, message);
    QVERIFY(install(update));
    // What stood at the link's place moves outside, and the link points
    // there: a write through it would land outside the system.
    const QString at = app() + QLatin1Char('/') + link;
    const QString to = outside() + QLatin1Char('/') + target;
    if (QFileInfo::exists(at) && !QFileInfo::exists(to))
        QVERIFY(QFile::rename(at, to));
    QFile::remove(at);
    QVERIFY(QFile::link(to, at));
    const SystemState before = currentState();

    kwqinstaller::InstallTask task;
    bool result = !allNew;
    connect(&task, &kwqinstaller::InstallTask::taskResult, [&](bool r) { result = r; });
    LogCapture log;
    task.processLoop();
    QCOMPARE(result, allNew);
    const SystemState got = currentState();
    if (allNew) {
        QVERIFY2(got == update.newState, qPrintable(difference(got, update.newState)));
        QVERIFY(!QFile::exists(host(INSTALLER_DATA_FILE)));
    } else {
        QVERIFY2(log.tagged(QStringLiteral("[Installer]")).contains(message), qPrintable(log.lines().join('\n')));
        QVERIFY2(got == before, qPrintable(difference(got, before)));
        QCOMPARE(kwqtest::readHostFile(host(INSTALLER_DATA_FILE)), kwqtest::readHostFile(update.payload));
    }
    QCOMPARE(got.outside, before.outside);
}

KWQ_TEST_MAIN(TestInstallLinks)
#include "tst_installlinks.moc"
