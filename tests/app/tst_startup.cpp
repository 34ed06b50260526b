// The touchscreen program's start-up, run as the built program under the
// test root: "-version" before anything else, the single-instance guard,
// the hand-overs to the other build and to the factory restore, factory
// mode from a provisioning file, the root password through chpasswd's
// standard input, and the back-light level.

#include "programrun.h"

#include "global.h"
#include "kwqplatform.h"
#include "startup.h"
#include "utility/config.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using kwqapp::ProgramRun;

namespace {

const QString PIDOF = QString::fromLatin1(TOOL_PIDOF);
const QString MONITOR = QString::fromLatin1(PROGRAM_MONITOR);
const QString RESTORE = QString::fromLatin1(PROGRAM_RESTORE);
const QString OTHER_UI = QString::fromLatin1(PROGRAM_KWQUI_PORTRAIT);
const QString CHPASSWD = QString::fromLatin1(TOOL_CHPASSWD);
const QStringList PLATFORM = {QStringLiteral("-platform"), QStringLiteral("offscreen")};

// A clean application directory and fresh records of the tools.
void freshStart()
{
    QDir(applicationFolder(APP_CONFIG_DIR)).removeRecursively();
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    for (const QString &f : QDir(applicationPath).entryList({QStringLiteral("Log-*"), QStringLiteral("reset_factory"),
                                                             QStringLiteral("KWQUI-revision")},
                                                            QDir::Files))
        QFile::remove(applicationPath + QLatin1Char('/') + f);
    QDir(devicePath(QStringLiteral("/media"))).removeRecursively();
    QDir().mkpath(devicePath(QStringLiteral("/media")));
    QFile::remove(devicePath(QString::fromLatin1(SHADOW_FILE)));
    kwqtest::installFakeTool(PIDOF, 1);
    for (const QString &tool : {PIDOF, MONITOR, RESTORE, OTHER_UI, CHPASSWD})
        kwqtest::clearToolCalls(tool);
    kwqtest::installFakeTool(MONITOR);
    kwqtest::installFakeTool(RESTORE);
    kwqtest::installFakeTool(OTHER_UI);
}

// A valid printer configuration of the default build, changed by edit.
template <class Edit> void writeConfig(Edit edit)
{
    Config::setPortraitBuild(false);
    Config cfg;
    cfg.reset(false);
    edit(cfg);
    QVERIFY(cfg.saveFile());
}

void writeProvisioning(const QString &folder, const QJsonObject &object)
{
    QVERIFY(kwqtest::writeFile(folder + QStringLiteral("/KWQUI-develop.cfg"), QJsonDocument(object).toJson()));
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(!kwqapp::installProgram(QStringLiteral("KWQUI")).isEmpty(), "KWQUI not built"); }
    void init() { freshStart(); }

    // "-version" answers before the guard and the configuration.
    void versionFirst()
    {
        QVERIFY(kwqtest::writeHostFile(applicationPath + QStringLiteral("/KWQUI-revision"), "an older and longer text"));
        ProgramRun ui;
        QCOMPARE(ui.run({QStringLiteral("-version")}), 0);
        QCOMPARE(kwqtest::readHostFile(applicationPath + QStringLiteral("/KWQUI-revision")),
                 QByteArray("0.9.2.1026"));
        QVERIFY(kwqtest::toolCalls(PIDOF).isEmpty());
        QVERIFY(!QFile::exists(Config::filePath()));
    }

    // pidof's "1234 567 8" counts 2 a name: refused, unless "-force".
    void guardCountsProcesses()
    {
        kwqtest::installFakeTool(PIDOF, 0, "1234 567 8\n");
        {
            ProgramRun ui;
            QCOMPARE(ui.run({}), 0);
            QVERIFY(ui.output.contains("test instances: false 2 2"));
            QVERIFY(ui.output.contains("only one instance can running"));
            QCOMPARE(kwqtest::toolCalls(PIDOF),
                     (QList<QStringList>{{QStringLiteral("KWQUI")}, {QStringLiteral("KWQUI_portrait")}}));
            QVERIFY(kwqtest::toolCalls(MONITOR).isEmpty());
        }
        ProgramRun forced;
        QVERIFY(forced.start({QStringLiteral("-force")}));
        QVERIFY(forced.waitForOutput("start monitor task"));
        QVERIFY(forced.output.contains("test instances: true 2 2"));
    }

    // Two real instances: the second one ends at once, the first runs on.
    void secondInstanceEnds()
    {
        QString real = QStringLiteral("/usr/bin/pidof");
        if (!QFile::exists(real))
            real = QStringLiteral("/bin/pidof");
        if (!QFile::exists(real))
            KWQ_SKIP_MISSING("no pidof on this machine (scripts/setup.sh installs sysvinit-utils)");
        // Only programs of this root count: other test runs share the machine.
        kwqtest::installScript(PIDOF, kwqtest::recordingLines(PIDOF) + "for p in $(" + real.toUtf8()
                                          + " \"$1\"); do case $(readlink /proc/$p/exe) in '"
                                          + kwqtest::root().toUtf8() + "'/*) printf '%s ' $p;; esac; done\necho\n");
        ProgramRun first;
        QVERIFY(first.start({}));
        QVERIFY(first.waitForOutput("start monitor task"));
        ProgramRun second;
        QCOMPARE(second.run({}), 0);
        QVERIFY(second.output.contains("only one instance can running"));
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // A configured orientation of the other build hands over to it with
    // "-force"; a provisioning file is then left for the other build.
    void orientationHandOver()
    {
        writeConfig([](Config &cfg) { cfg.isScreenPortrait = true; });
        QJsonObject provisioning{{"version", 1}, {"printer_serial_number", "10091550041"}};
        writeProvisioning(QStringLiteral("/media/sda1"), provisioning);
        const QByteArray file = kwqtest::readFile(QStringLiteral("/media/sda1/KWQUI-develop.cfg"));
        ProgramRun ui;
        QCOMPARE(ui.run({}), 0);
        QVERIFY(ui.output.contains("screen portrait mismatch, start KWQUI_portrait"));
        QVERIFY(kwqtest::waitFor([] { return !kwqtest::toolCalls(OTHER_UI).isEmpty(); }, 5000));
        QCOMPARE(kwqtest::toolCalls(OTHER_UI).at(0), (PLATFORM + QStringList{"-force", "&"}));
        QCOMPARE(kwqtest::readFile(QStringLiteral("/media/sda1/KWQUI-develop.cfg")), file);
        QVERIFY(kwqtest::toolCalls(MONITOR).isEmpty());
    }

    // Without a valid configuration or an applied file nothing hands over.
    void invalidConfigurationStays()
    {
        ProgramRun ui;
        QVERIFY(ui.start({}));
        QVERIFY(ui.waitForOutput("start monitor task"));
        QVERIFY(kwqtest::toolCalls(OTHER_UI).isEmpty());
    }

    // The reset marker: gone, the restore program started, no log file and
    // no monitor.
    void factoryResetMarker()
    {
        writeConfig([](Config &) {});
        QVERIFY(kwqtest::writeHostFile(applicationPath + QStringLiteral("/reset_factory"), ""));
        ProgramRun ui;
        QCOMPARE(ui.run({QStringLiteral("-log")}), 0);
        QVERIFY(!QFile::exists(applicationPath + QStringLiteral("/reset_factory")));
        QVERIFY(kwqtest::waitFor([] { return !kwqtest::toolCalls(RESTORE).isEmpty(); }, 5000));
        QCOMPARE(kwqtest::toolCalls(RESTORE).at(0), (PLATFORM + QStringList{"&"}));
        QVERIFY(QDir(applicationPath).entryList({QStringLiteral("Log-*")}).isEmpty());
        QVERIFY(kwqtest::toolCalls(MONITOR).isEmpty());
    }

    // Factory mode from a provisioning file: the monitor gets "-factory",
    // the counters are the "test-" files, and the file goes back with the
    // serial number advanced.
    void factoryMode()
    {
        writeConfig([](Config &) {});
        writeProvisioning(QStringLiteral("/media/sdb1"),
                          {{"version", 2}, {"factory_mode", true}, {"printer_serial_number", "10091550041"}});
        ProgramRun ui;
        QVERIFY(ui.start({}));
        QVERIFY(ui.waitForOutput("counter files"));
        QVERIFY(ui.output.contains("counter files \"test-extruders.cfg\" \"test-print-stat.cfg\""));
        // The monitor starts detached: its stand-in notes the call a moment later.
        QVERIFY(kwqtest::waitFor([] { return !kwqtest::toolCalls(MONITOR).isEmpty(); }, 5000));
        QCOMPARE(kwqtest::toolCalls(MONITOR).value(0), (PLATFORM + QStringList{"-disable", "-factory", "&"}));
        const QJsonObject back =
            QJsonDocument::fromJson(kwqtest::readFile(QStringLiteral("/media/sdb1/KWQUI-develop.cfg"))).object();
        QCOMPARE(back.value("printer_serial_number").toString(), QStringLiteral("10091550042"));
        ui.stop();

        // Without an applied file a configured factory flag is not enough.
        freshStart();
        writeConfig([](Config &cfg) { cfg.isFactoryMode = true; });
        ProgramRun plain;
        QVERIFY(plain.start({}));
        QVERIFY(plain.waitForOutput("counter files"));
        QVERIFY(plain.output.contains("counter files \"extruders.cfg\" \"print-stat.cfg\""));
        // The monitor starts detached: its stand-in notes the call a moment later.
        QVERIFY(kwqtest::waitFor([] { return !kwqtest::toolCalls(MONITOR).isEmpty(); }, 5000));
        QCOMPARE(kwqtest::toolCalls(MONITOR).value(0), (PLATFORM + QStringList{"-disable", "&"}));
    }

    // "root::" in the shadow file: a six-character password through
    // chpasswd's standard input, saved enciphered, never logged; the
    // back-light level outside 0 to 6 is applied as 6.
    void rootPasswordAndBacklight_data()
    {
        QTest::addColumn<QByteArray>("shadow");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<bool>("generated");
        QTest::addColumn<QByteArray>("backlight");
        QTest::addColumn<int>("chpasswdExit");
        QTest::newRow("no password, 9") << QByteArray("daemon:*:1\nroot::19000:0\nroot:x:1\n") << 9 << true
                                        << QByteArray("0") << 0;
        QTest::newRow("password, -1") << QByteArray("root:$6$abc:19000\n") << -1 << false << QByteArray("0") << 0;
        QTest::newRow("password, 2") << QByteArray("root:$6$abc:19000\n") << 2 << false << QByteArray("4") << 0;
        // A password chpasswd refused is not kept.
        QTest::newRow("chpasswd fails") << QByteArray("root::19000:0\n") << 3 << true << QByteArray("3") << 1;
    }
    void rootPasswordAndBacklight()
    {
        QFETCH(QByteArray, shadow);
        QFETCH(int, brightness);
        QFETCH(bool, generated);
        QFETCH(int, chpasswdExit);
        writeConfig([&](Config &cfg) { cfg.screenBrightness = brightness; });
        QVERIFY(kwqtest::writeFile(QString::fromLatin1(SHADOW_FILE), shadow));
        QVERIFY(kwqtest::writeFile(QString::fromLatin1(BACKLIGHT_FILE), "x"));
        kwqtest::FakeRun chpasswd;
        chpasswd.exitCode = chpasswdExit;
        kwqtest::installScriptedTool(CHPASSWD, {chpasswd}, true);
        ProgramRun ui;
        QVERIFY(ui.start({}));
        QVERIFY(ui.waitForOutput("set brightness"));
        QTEST(kwqtest::readFile(QString::fromLatin1(BACKLIGHT_FILE)).trimmed(), "backlight");
        QVERIFY(ui.output.contains("set brightness 6") == (brightness < 0 || brightness > 6));
        const QList<QByteArray> inputs = kwqtest::toolInputs(CHPASSWD);
        QCOMPARE(inputs.size(), generated ? 1 : 0);
        if (!generated)
            return;
        const QByteArray line = inputs.at(0);
        QVERIFY2(QRegularExpression(QStringLiteral("^root:[0-9a-f]{6}\\n$")).match(QString::fromLatin1(line)).hasMatch(),
                 line.constData());
        QCOMPARE(kwqtest::toolCalls(CHPASSWD).at(0), QStringList());
        const QByteArray password = line.mid(5, 6);
        ui.stop();
        QVERIFY(!ui.output.contains(password));
        QVERIFY(!kwqtest::readHostFile(Config::filePath()).contains(password));
        Config reread;
        QVERIFY(reread.loadFile());
        QCOMPARE(reread.sshPassword.toLatin1(), chpasswdExit == 0 ? password : QByteArray());
    }
};

KWQ_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
