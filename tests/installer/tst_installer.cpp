// The installer as a program (offscreen), each case under a device root of
// its own, run side by side: a whole payload installs the nine programs,
// the time-zone data, the boot-script change and the watcher script and
// shows success; a bad payload changes nothing and shows the failure; no
// payload ends at once without a window. Then the installed watcher script
// against the three GPIO readings.

#include "installkit.h"
#include "testroot.h"

#include "kwqplatform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace kwqinstall;

namespace {

// The "-e" shell line stands twice here and neither is the first line of the file. An installer
// that changed both, or looked at the first line alone, would miss RC_LOCAL_RELAXED, where just
// the earlier of the two has lost its "-e".
const QByteArray RC_LOCAL = "#!/bin/bash\n#!/bin/sh -e\necho boot\n#!/bin/sh -e\nexit 0\n";
const QByteArray RC_LOCAL_RELAXED = "#!/bin/bash\n#!/bin/sh\necho boot\n#!/bin/sh -e\nexit 0\n";

// Plain joining, without a separator added: devicePath has to start with a slash and root must not
// end with one.
QString hostIn(const QString &root, const char *devicePath)
{
    return root + QLatin1String(devicePath);
}

QString appIn(const QString &root)
{
    return hostIn(root, DEFAULT_APPLICATION_PATH);
}

// One case: a root with an installed system and a payload.
struct Case
{
    // Doubles as the folder name under the work directory, with spaces turned into hyphens, so two
    // cases must not share a name.
    QString name;
    QString fault;            // kwqpack.py payload fault
    QStringList args;         // the installer's arguments
    // Read after shortPayload: false leaves the root without a data file only while shortPayload
    // is null.
    bool payload = true;
    bool folderAtNewProgram = false;
    QByteArray shortPayload;  // a payload of these bytes instead of a generated one

    QString root;
    // Taken after the preparation and before the start, as the state a run that changes nothing
    // has to leave behind.
    QMap<QString, QByteArray> appBefore;
    QByteArray payloadBytes;
    // A QProcess can be neither copied nor moved, so the case holds it by pointer and stays
    // movable inside the vector.
    std::unique_ptr<QProcess> process;
    QByteArray output;
};

// Blank lines are dropped, so the exact list comparisons of the quick cases depend on the text
// lines alone.
QStringList logLines(const QByteArray &output)
{
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QMap<QString, QByteArray> appSnapshot(const QString &root)
{
    QMap<QString, QByteArray> tree = treeSnapshot(appIn(root));
    // The stand-in's own record of its calls.
    tree.remove(QStringLiteral("KWQUI.args"));
    return tree;
}

} // namespace

// Qt Test runs the slots in the order of declaration, and the watcher test relies on it: it uses
// the root that the whole-payload case leaves in successRoot. Run by name alone, it stops at its
// first check.
class TestInstaller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsOrChangesNothing();
    void watcherScriptReportsThePowerSource_data();
    void watcherScriptReportsThePowerSource();

private:
    void prepare(Case &c, QList<QStringList> &jobs);

    QString installer;
    QString work;
    // Maps a program's file name to the contents the payload carries, and so serves as the list of
    // what to look for after the installation.
    QMap<QString, QByteArray> newPrograms;
    QString zoneinfo;
    QString successRoot;
};

void TestInstaller::initTestCase()
{
    installer = kwqtest::builtProgram(QStringLiteral("KWQUI_installer"));
    QVERIFY2(!installer.isEmpty(), "KWQUI_installer is not built");
    work = kwqtest::root() + QStringLiteral("/installer-cases");
    QVERIFY(QDir().mkpath(work));
    newPrograms = writePrograms(work + QStringLiteral("/programs"), "new");
    zoneinfo = work + QStringLiteral("/zoneinfo");
    QVERIFY(QDir().mkpath(zoneinfo));
    QVERIFY(kwqtest::writeHostFile(zoneinfo + QStringLiteral("/UTC"), "TZif2 UTC"));
    // This also creates Europe, where Paris is written next. Empty gets no file, so the source
    // tree has a folder with nothing in it.
    QVERIFY(QDir().mkpath(zoneinfo + QStringLiteral("/Europe/Empty")));
    QVERIFY(kwqtest::writeHostFile(zoneinfo + QStringLiteral("/Europe/Paris"), "TZif2 Paris"));
}

// Builds the root but no generated payload: the arguments for that are added to jobs, and the file
// appears once the caller runs them. A failed check in here leaves this method alone, so the
// caller has to ask for the failure itself.
void TestInstaller::prepare(Case &c, QList<QStringList> &jobs)
{
    // The replacement works in place, hence the copy: "whole payload" keeps its name for messages
    // and gets the folder "whole-payload".
    c.root = work + QLatin1Char('/') + QString(c.name).replace(' ', '-');
    const QString app = appIn(c.root);
    QVERIFY(QDir().mkpath(app));
    // The folder has to stand before the run, because the installer does not create it: without it
    // the watcher script is not installed.
    QVERIFY(QDir().mkpath(hostIn(c.root, "/opt/3d_print/batty")));
    QVERIFY(QDir().mkpath(hostIn(c.root, "/etc")));
    writePrograms(app, "old");
    // This version comes back as "Current version: 0.9.2.1026" in the log of the whole-payload
    // case.
    installUiStandIn(app, "0.9.2.1026");
    if (c.folderAtNewProgram)
        QVERIFY(QDir().mkpath(app + QStringLiteral("/KWQUI.new")));
    QVERIFY(kwqtest::writeHostFile(hostIn(c.root, "/etc/rc.local"), RC_LOCAL));
    // QFile::copy does not overwrite, so a root left over from an earlier run fails here instead
    // of mixing its files into the new case.
    QVERIFY(QFile::copy(installer, hostIn(c.root, INSTALLER_PROGRAM_FILE)));
    const QString payload = hostIn(c.root, INSTALLER_DATA_FILE);
    // Tests for null, not for empty, so that a payload of no bytes at all could be asked for as
    // well.
    if (!c.shortPayload.isNull()) {
        QVERIFY(kwqtest::writeHostFile(payload, c.shortPayload));
    } else if (c.payload) {
        QStringList args{"payload", payload, "--version=1.2.3.4", "--programs", work + QStringLiteral("/programs"), "--zoneinfo", zoneinfo};
        if (!c.fault.isEmpty())
            args << "--fault" << c.fault;
        jobs << args;
    }
}

// Works in stages over all cases: prepare, pack in one batch, snapshot, start, wait, check.
// Starting every process before waiting for the first lets the seconds each result stays on the
// screen overlap instead of adding up.
void TestInstaller::installsOrChangesNothing()
{
    // The positions matter: the tables of expected messages further down use them as keys, so a
    // case inserted in the middle shifts what those tables refer to.
    std::vector<Case> cases(8);
    cases[0].name = QStringLiteral("whole payload");
    cases[1].name = QStringLiteral("fifth section cut");
    cases[1].fault = QStringLiteral("cut-section5");
    cases[2].name = QStringLiteral("fifth section of length 0");
    cases[2].fault = QStringLiteral("zero-section5");
    cases[3].name = QStringLiteral("archive count 0");
    cases[3].fault = QStringLiteral("archive-count0");
    cases[4].name = QStringLiteral("folder at KWQUI.new");
    cases[4].folderAtNewProgram = true;
    cases[5].name = QStringLiteral("no payload");
    cases[5].payload = false;
    cases[6].name = QStringLiteral("payload of 73 bytes");
    // One byte below the 74 a head needs. The 18 bytes of the tag are right and zeros fill the
    // rest, so the length is the reason for the refusal.
    cases[6].shortPayload = QByteArray("KELVO - KWQ - DATA").leftJustified(73, '\0');
    cases[7].name = QStringLiteral("version asked");
    // The options after "-version" are there to be ignored: the version is printed and the run
    // ends.
    cases[7].args = QStringList{"-version", "-lang", "cn"};

    QList<QStringList> jobs;
    for (Case &c : cases) {
        prepare(c, jobs);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(runPackTools(jobs));
    // The generated payloads exist only from here on, and no installer has started yet, so both
    // readings show the untouched state.
    for (Case &c : cases) {
        c.payloadBytes = kwqtest::readHostFile(hostIn(c.root, INSTALLER_DATA_FILE));
        c.appBefore = appSnapshot(c.root);
    }
    QElapsedTimer clock;
    clock.start();
    for (Case &c : cases) {
        c.process = std::make_unique<QProcess>();
        c.process->setProcessEnvironment(programEnvironment(c.root));
        // Log lines may come on either channel; merged, one readAll gets them in a single text.
        c.process->setProcessChannelMode(QProcess::MergedChannels);
        c.process->start(hostIn(c.root, INSTALLER_PROGRAM_FILE), c.args);
    }
    for (Case &c : cases) {
        QVERIFY2(c.process->waitForFinished(60000), qPrintable(c.name));
        c.output = c.process->readAll();
        QCOMPARE(c.process->exitStatus(), QProcess::NormalExit);
        // A failed installation also ends with exit code 0. Success and failure are told apart by
        // the log and the files, not by the code.
        QCOMPARE(c.process->exitCode(), 0);
    }

    // The whole payload.
    {
        const Case &c = cases[0];
        const QStringList log = logLines(c.output);
        QVERIFY2(log.contains("[Installer] Update to version: 1.2.3.4"), c.output.constData());
        QVERIFY(log.contains("[Installer] Current version: 0.9.2.1026"));
        QVERIFY(log.contains("[Installer] Update Successfully"));
        const QString app = appIn(c.root);
        for (auto p = newPrograms.cbegin(); p != newPrograms.cend(); ++p) {
            QCOMPARE(kwqtest::readHostFile(app + QLatin1Char('/') + p.key()), p.value());
            QCOMPARE(fileMode(app + QLatin1Char('/') + p.key()), 0755);
            QVERIFY(!QFile::exists(app + QLatin1Char('/') + p.key() + QStringLiteral(".new")));
        }
        // Whole trees are compared, so a surplus file fails the case as much as a missing or
        // altered one.
        QCOMPARE(treeSnapshot(app + QStringLiteral("/resources/zoneinfo")), treeSnapshot(zoneinfo));
        QCOMPARE(fileMode(app + QStringLiteral("/resources/zoneinfo/Europe/Paris")), 0644);
        QCOMPARE(fileMode(app + QStringLiteral("/resources/zoneinfo/Europe")), 0755);
        // The payload is used up by a success, while the failure cases below expect it to be kept
        // byte for byte.
        QVERIFY(!QFile::exists(hostIn(c.root, INSTALLER_DATA_FILE)));
        QVERIFY(!QFile::exists(app + QStringLiteral("/KWQUI-revision")));
        QCOMPARE(uiStandInCalls(app), QStringList{"-platform offscreen -version"});
        QCOMPARE(kwqtest::readHostFile(hostIn(c.root, "/etc/rc.local")), RC_LOCAL_RELAXED);
        QCOMPARE(fileMode(hostIn(c.root, "/etc/rc.local")), 0755);
        QCOMPARE(kwqtest::readHostFile(hostIn(c.root, POWER_WATCH_SCRIPT)),
                 kwqtest::readHostFile(QStringLiteral(KWQ_SOURCE_DIR "/src/installer/batty_test.sh")));
        QCOMPARE(fileMode(hostIn(c.root, POWER_WATCH_SCRIPT)), 0755);
        // The screen's 4 s after the result, and the start's 500 ms.
        QVERIFY(clock.elapsed() >= 4500);
        // Reached only when each check above has passed, so a non-empty root stands for a complete
        // installation.
        successRoot = c.root;
    }

    // A bad payload: every installed file as it was, the payload kept, no
    // system change, the failure shown.
    const QMap<int, QString> messages{
        {1, "[Installer] extract \"/opt/Kelvo3D/KWQFileDaemon\" error"},
        {2, "[Installer] extract \"/opt/Kelvo3D/KWQFileDaemon\" error"},
        {3, "[Installer] dir first !=filenum"},
        {4, "[Installer] extract \"/opt/Kelvo3D/KWQUI\" error"},
    };
    // In cases 1 and 2 four sections come before the broken one. Equality with the snapshot
    // therefore also shows that nothing of those four stayed behind, neither a replaced program
    // nor a ".new" file. In case 4 the snapshot includes the planted folder, which has to survive.
    for (auto m = messages.cbegin(); m != messages.cend(); ++m) {
        const Case &c = cases[m.key()];
        const QStringList log = logLines(c.output);
        QVERIFY2(log.contains(m.value()), qPrintable(c.name + ":\n" + c.output));
        QVERIFY2(log.contains("[Installer] Update Failed"), qPrintable(c.name));
        QCOMPARE(appSnapshot(c.root), c.appBefore);
        QCOMPARE(kwqtest::readHostFile(hostIn(c.root, INSTALLER_DATA_FILE)), c.payloadBytes);
        QCOMPARE(kwqtest::readHostFile(hostIn(c.root, "/etc/rc.local")), RC_LOCAL);
        QVERIFY(!QFile::exists(hostIn(c.root, POWER_WATCH_SCRIPT)));
    }
    // The archive fault logs two lines: the reason, checked in the table above, and this general
    // one.
    QVERIFY(logLines(cases[3].output).contains("[Installer] extract zoneinfo error"));

    // No payload, a payload whose head is refused, the version asked: no
    // window (no version lines), nothing changed.
    const QMap<int, QStringList> quick{
        {5, {"[Installer] start KWQ installer", "[Installer] data file not exist"}},
        {6, {"[Installer] start KWQ installer", "[Installer] file size error"}},
        {7, {"[Installer] start KWQ installer", "0.5.4.180"}},
    };
    // The full list is compared here, not just searched, so one additional log line fails the
    // case.
    for (auto q = quick.cbegin(); q != quick.cend(); ++q) {
        const Case &c = cases[q.key()];
        QCOMPARE(logLines(c.output), q.value());
        QCOMPARE(appSnapshot(c.root), c.appBefore);
        QCOMPARE(kwqtest::readHostFile(hostIn(c.root, "/etc/rc.local")), RC_LOCAL);
        QVERIFY(uiStandInCalls(appIn(c.root)).isEmpty());
    }
}

void TestInstaller::watcherScriptReportsThePowerSource_data()
{
    QTest::addColumn<QByteArray>("gpio5");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("gpio35");
    QTest::addColumn<QByteArray>("gpio36");
    QTest::newRow("DC-DC") << QByteArray("1\n") << QByteArray("power is DCDC +5V") << QByteArray("1\n")
                           << QByteArray("0\n");
    QTest::newRow("battery") << QByteArray("0\n") << QByteArray("power is batty +5V") << QByteArray("0\n")
                             << QByteArray("1\n");
    // A reading that is neither 1 nor 0 must leave both outputs alone: "untouched" is the text the
    // test itself puts there before the script starts.
    QTest::newRow("neither") << QByteArray("x\n") << QByteArray("power is error") << QByteArray("untouched")
                             << QByteArray("untouched");
}

void TestInstaller::watcherScriptReportsThePowerSource()
{
    QFETCH(QByteArray, gpio5);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, gpio35);
    QFETCH(QByteArray, gpio36);
    QVERIFY2(!successRoot.isEmpty(), "the installation case failed");
    const QString gpio = hostIn(successRoot, "/sys/class/gpio");
    QVERIFY(QDir().mkpath(gpio + QStringLiteral("/gpio5")));
    QVERIFY(kwqtest::writeHostFile(gpio + QStringLiteral("/gpio5/value"), gpio5));
    // Reset for each row, as the rows share one root: after the DC-DC row gpio35 holds 1, which
    // could otherwise pass for a result of the next.
    for (const char *out : {"/gpio35", "/gpio36"}) {
        QVERIFY(QDir().mkpath(gpio + QLatin1String(out)));
        QVERIFY(kwqtest::writeHostFile(gpio + QLatin1String(out) + QStringLiteral("/value"), "untouched"));
    }
    QProcess script;
    script.setProcessEnvironment(programEnvironment(successRoot));
    script.start(QStringLiteral("/bin/sh"), {hostIn(successRoot, POWER_WATCH_SCRIPT)});
    QVERIFY(script.waitForStarted());
    // It runs until killed: its first line is enough.
    QTRY_VERIFY(script.canReadLine());
    const QByteArray first = script.readLine().trimmed();
    script.kill();
    script.waitForFinished();
    QCOMPARE(first, line);
    // The script has ended by now, so the two files cannot change between the comparisons.
    QCOMPARE(kwqtest::readHostFile(gpio + QStringLiteral("/gpio35/value")), gpio35);
    QCOMPARE(kwqtest::readHostFile(gpio + QStringLiteral("/gpio36/value")), gpio36);
}

KWQ_TEST_MAIN(TestInstaller)
#include "tst_installer.moc"
