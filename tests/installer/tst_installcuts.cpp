// Power cuts and a full card under an installation. A child process (this
// test program) runs the install task and stops dead at one of the points
// the installation names as it changes the disk: after the journal, after
// each file written beside its target, before, between and after the
// renames, after the payload's removal, after the journal's. Then comes the
// next boot: the built package loader and, when it leaves a payload, the
// install task again. Every row ends with the system all new, or all old
// when the stick was taken out before the commit, with no staged file, no
// journal and nothing outside the system touched. Run as root, a child on
// a small tmpfs fills the card at the time-zone data: the installation
// fails and the tree stays all old, no file cut.

#include "installer/installerglobals.h"
#include "installer/installtask.h"

#include "installfixture.h"
#include "logcapture.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace installfixture;

namespace {

// The exit status of a child stopped at its cut point.
constexpr int CUT_EXIT = 97;
// The card of the full-card child: the old system and the new programs
// fit, the new large zone file does not.
constexpr const char *CARD_SIZE = "512k";
constexpr int OLD_LARGE_ZONE = 114350;
constexpr int NEW_LARGE_ZONE = 600000;

const Files OLD_ZONES{{"UTC", "TZif old UTC"},
                      {"Europe/", {}},
                      {"Europe/Paris", "TZif old Paris"},
                      {"Europe/Berlin", "TZif old Berlin"}};
const Files NEW_ZONES{{"UTC", "TZif new UTC"},
                      {"Europe/", {}},
                      {"Europe/Paris", "TZif new Paris"},
                      {"America/", {}},
                      {"America/New_York", "TZif new New York"}};

QByteArray zoneBytes(const char *tag, int size)
{
    QByteArray b = "TZif " + QByteArray(tag) + "\n";
    while (b.size() < size)
        b += QByteArray::number(b.size()) + ' ';
    return b.left(size);
}

// ---- The children ----

// Install, stopping dead at `point` ("none": never); print every point
// passed.
int cutChild(const QString &point)
{
    if (deviceRoot().isEmpty())
        return 2;
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    QStringList passed;
    setPlatformCutPoint([&](const QString &p) {
        if (p == point)
            ::_exit(CUT_EXIT);
        passed << p;
    });
    kwqinstaller::InstallTask task;
    bool result = false;
    QObject::connect(&task, &kwqinstaller::InstallTask::taskResult, [&](bool r) { result = r; });
    task.processLoop();
    for (const QString &p : passed)
        std::printf("point %s\n", qPrintable(p));
    return result ? 0 : 1;
}

// On a tmpfs of CARD_SIZE over the application directory, in a mount
// namespace of its own: copy the old system from `oldApp` onto it, install,
// and write the result, the log and the tree left to `report`.
int fullCardChild(const QString &oldApp, const QString &report)
{
    if (deviceRoot().isEmpty())
        return 2;
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    const QByteArray appDir = QFile::encodeName(applicationPath);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", appDir.constData(), "tmpfs", 0, (QByteArray("size=") + CARD_SIZE).constData()) != 0) {
        std::perror("mount");
        return 3;
    }
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), oldApp + QStringLiteral("/."),
                                                 QString::fromLocal8Bit(appDir)})
        != 0)
        return 4;
    kwqinstaller::InstallTask task;
    bool result = true;
    QObject::connect(&task, &kwqinstaller::InstallTask::taskResult, [&](bool r) { result = r; });
    LogCapture log;
    task.processLoop();
    QFile out(report);
    if (!out.open(QIODevice::WriteOnly))
        return 5;
    QDataStream stream(&out);
    stream << result << log.tagged(QStringLiteral("[Installer]"))
           << kwqinstall::treeSnapshot(applicationPath);
    return 0;
}

} // namespace

class TestInstallCuts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cutThenNextBoot_data();
    void cutThenNextBoot();
    void fullCardAtTheTimeZoneData();

private:
    // Run the child; its exit code (-1 when it did not end).
    int runChild(const QStringList &args, QByteArray *output = nullptr);
    // The loader, then the install task when the loader left a payload.
    void nextBoot();

    Update update;
    QString loader;
    QStringList points;
};

int TestInstallCuts::runChild(const QStringList &args, QByteArray *output)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = child.readAllStandardOutput();
    return child.exitCode();
}

void TestInstallCuts::nextBoot()
{
    const kwqinstall::ProgramRun run = kwqinstall::runProgram(loader, {}, kwqtest::root());
    QVERIFY2(run.finished && run.exitCode == 0, run.output.constData());
    if (!QFile::exists(host(INSTALLER_DATA_FILE)))
        return;
    LogCapture quiet;
    kwqinstaller::InstallTask task;
    bool result = false;
    connect(&task, &kwqinstaller::InstallTask::taskResult, [&](bool r) { result = r; });
    task.processLoop();
    QVERIFY2(result, qPrintable(quiet.lines().join('\n')));
}

void TestInstallCuts::initTestCase()
{
    loader = kwqtest::builtProgram(QStringLiteral("KWQLoader"));
    QVERIFY2(!loader.isEmpty(), "KWQLoader is not built");
    QVERIFY(prepare(update, kwqtest::root() + QStringLiteral("/update"), OLD_ZONES, NEW_ZONES));

    // One whole installation names the points a cut may fall at.
    QVERIFY(install(update));
    QByteArray output;
    QCOMPARE(runChild({QStringLiteral("--cut-at"), QStringLiteral("none")}, &output), 0);
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith("point "))
            points << QString::fromUtf8(line.mid(6));
    QVERIFY2(currentState() == update.newState, qPrintable(difference(currentState(), update.newState)));
    QVERIFY(!QFile::exists(host(INSTALLER_DATA_FILE)));

    // The protocol: plan, every new file, commit, every rename with the
    // user interface last, the payload, the journal.
    const int files = 9 + 3 + 2;
    QCOMPARE(points.first(), QStringLiteral("journal staging"));
    QCOMPARE(points.filter(QRegularExpression("^staged ")).size(), files);
    const int commit = points.indexOf(QStringLiteral("journal commit"));
    QCOMPARE(commit, files + 1);
    QCOMPARE(points.filter(QRegularExpression("^renamed ")).size(), files);
    QCOMPARE(points.mid(points.size() - 3),
             (QStringList{"renamed /opt/Kelvo3D/KWQUI", "payload removed", "journal removed"}));
}

void TestInstallCuts::cutThenNextBoot_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("stickTakenOut");
    QTest::addColumn<bool>("allNew");
    const int commit = points.indexOf(QStringLiteral("journal commit"));
    // With the stick taken out: the start, the first and last program, the
    // first zone file and the last file written, and the commit.
    const QStringList stickOut{points.value(0), points.value(1), points.value(9), points.value(10),
                               points.value(commit - 1), points.value(commit)};
    for (int i = 0; i < points.size(); ++i) {
        const QString &p = points.at(i);
        QTest::newRow(qPrintable(QStringLiteral("after %1").arg(p))) << p << false << true;
        // Until the commit the old system stays whole, and only the package
        // makes it new; from the commit on the new one is put in place
        // without it.
        if (stickOut.contains(p))
            QTest::newRow(qPrintable(QStringLiteral("after %1, stick taken out").arg(p))) << p << true << (i == commit);
    }
}

void TestInstallCuts::cutThenNextBoot()
{
    QFETCH(QString, point);
    QFETCH(bool, stickTakenOut);
    QFETCH(bool, allNew);
    QVERIFY(install(update));
    QCOMPARE(runChild({QStringLiteral("--cut-at"), point}), CUT_EXIT);
    if (stickTakenOut)
        QVERIFY(QFile::remove(sdPackage()));
    nextBoot();
    if (QTest::currentTestFailed())
        return;
    const SystemState &want = allNew ? update.newState : update.oldState;
    const SystemState got = currentState();
    QVERIFY2(got == want, qPrintable(difference(got, want)));
    QVERIFY(!QFile::exists(host(INSTALLER_DATA_FILE)));
    if (allNew)
        QCOMPARE(kwqinstall::fileMode(app() + QStringLiteral("/KWQUI")), 0755);
}

void TestInstallCuts::fullCardAtTheTimeZoneData()
{
    if (::geteuid() != 0)
        KWQ_SKIP_MACHINE("a tmpfs of its own needs root");
    Files oldZones = OLD_ZONES;
    oldZones.insert(QStringLiteral("Europe/Large"), zoneBytes("old", OLD_LARGE_ZONE));
    Files newZones = NEW_ZONES;
    newZones.insert(QStringLiteral("Europe/Large"), zoneBytes("new", NEW_LARGE_ZONE));
    Update full;
    QVERIFY(prepare(full, kwqtest::root() + QStringLiteral("/update-full"), oldZones, newZones));
    QVERIFY(install(full));
    const QString oldApp = kwqtest::root() + QStringLiteral("/old-app");
    QDir(oldApp).removeRecursively();
    QVERIFY(writeTree(oldApp, full.oldState.app));
    const QString report = kwqtest::root() + QStringLiteral("/full-card-report");
    QCOMPARE(runChild({QStringLiteral("--full-card"), oldApp, report}), 0);

    QFile in(report);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QDataStream stream(&in);
    bool result = true;
    QStringList log;
    Files tree;
    stream >> result >> log >> tree;
    QVERIFY(!result);
    QVERIFY2(log.contains("file # 4 can not write target \"/opt/Kelvo3D/resources/zoneinfo/Europe/Large\""),
             qPrintable(log.join('\n')));
    QVERIFY(log.contains("extract zoneinfo error"));
    // Every file old and whole, nothing staged left, no journal.
    SystemState got = full.oldState;
    got.app = tree;
    QVERIFY2(got == full.oldState, qPrintable(difference(got, full.oldState)));
    // The payload stays for another try.
    QCOMPARE(kwqtest::readHostFile(host(INSTALLER_DATA_FILE)), kwqtest::readHostFile(full.payload));
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--cut-at") == 0) {
        // The children work under the parent's device root.
        QCoreApplication app(argc, argv);
        return cutChild(QString::fromLocal8Bit(argv[2]));
    }
    if (argc >= 4 && qstrcmp(argv[1], "--full-card") == 0) {
        QCoreApplication app(argc, argv);
        return fullCardChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    kwqinstall::keepRootsInMemory();
    if (!kwqtest::setUp(argv[0]))
        return 2;
    QCoreApplication app(argc, argv);
    TestInstallCuts tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return kwqtest::runResult(QTest::qExec(&tc, argc, argv));
}

#include "tst_installcuts.moc"
