// The start-up's services in the test's own process: the command line, the
// language choice, the instance count from the process list tool, the log
// handler from many threads (and from a child that ends on a fatal
// message), and the provisioning file on a media root.

#include "startup.h"

#include "global.h"
#include "kwqplatform.h"
#include "testroot.h"
#include "utility/config.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The folder is given as a device path such as "/media/sda1", and an empty name falls back to the
// default file name. A failed QVERIFY returns from this helper only, so the calling test runs on
// after the failure is recorded.
void writeProvisioning(const QString &folder, const QByteArray &json, const QString &name = QString())
{
    QVERIFY(kwqtest::writeFile(folder + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("KWQUI-develop.cfg") : name),
                               json));
}


} // namespace

// The slots run in one process and change what it shares: the working directory, the message
// handler, the platform clock and globalCfg. A new test that sets one of them has to put it back,
// or the slots after it run with the changed value.
class TestStartupServices : public QObject
{
    Q_OBJECT

private slots:
    void options_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("log");
        QTest::addColumn<bool>("fontGiven");
        QTest::addColumn<QString>("font");
        // With nothing after "-font" there is no value to take, so the option counts as not given.
        QTest::newRow("-font last") << QStringList{"KWQUI", "-font"} << false << false << QString();
        // "-log" right after "-font" is read as an option and not as the font's name; the next
        // plain word becomes the font, with its outer blanks trimmed.
        QTest::newRow("-font -log X") << QStringList{"KWQUI", "-font", "-log", "  Noto Sans "} << true << true
                                      << QStringLiteral("Noto Sans");
        // A plain word with no option waiting for it is dropped, and options are matched by case,
        // so "-LOG" does not switch the log on.
        QTest::newRow("plain ignored") << QStringList{"KWQUI", "stray", "-LOG"} << false << false << QString();
        // Two options wait at once here: the later one, "-font", takes the first word "A", and
        // "-style" gets "B".
        QTest::newRow("font then style") << QStringList{"KWQUI", "-style", "-font", "A", "B"} << false << true
                                         << QStringLiteral("A");
    }
    void options()
    {
        QFETCH(QStringList, args);
        const StartOptions o = parseStartOptions(args);
        QTEST(o.log, "log");
        QTEST(o.fontGiven, "fontGiven");
        QTEST(o.font, "font");
        // The style has no column of its own; the one row that passes "-style" is checked here.
        if (args.contains(QStringLiteral("-style"))) {
            QVERIFY(o.styleGiven);
            QCOMPARE(o.style, QStringLiteral("B"));
        }
    }

    void languages()
    {
        // One string serves all the calls, so the path left by "CN" would show if English did not
        // clear it. An unknown code such as "de" gives English too.
        QString translation;
        QCOMPARE(languageForCode(QStringLiteral("CN"), &translation), LANG_SIMPLIFIEDCHINESE);
        QCOMPARE(translation, QStringLiteral(":/translation/text_cn"));
        QCOMPARE(languageForCode(QStringLiteral("es"), &translation), LANG_SPANISH);
        QCOMPARE(languageForCode(QStringLiteral("en"), &translation), LANG_ENGLISH);
        QVERIFY(translation.isEmpty());
        QCOMPARE(languageForCode(QStringLiteral("de"), &translation), LANG_ENGLISH);
        QVERIFY(translation.isEmpty());
    }

    // The process list tool's answer: numbers above 10 count.
    void instanceCount_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("count");
        // 1234 and 567 count and 8 does not, which gives 2.
        QTest::newRow("three numbers") << QByteArray("1234 567 8\n") << 0 << 2;
        QTest::newRow("empty") << QByteArray() << 1 << 0;
        // 42, 11 and 99 are all above 10, yet 2 is expected: not every number in an answer of
        // several lines adds to the count.
        QTest::newRow("blanks and junk") << QByteArray("  42   x 11\nother 99\n") << 0 << 2;
    }
    void instanceCount()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, exitCode);
        kwqtest::installFakeTool(QString::fromLatin1(TOOL_PIDOF), exitCode, answer);
        QTEST(testOnlyOneInstance(QStringLiteral("KWQUI")), "count");
    }

    // Eight threads of 1,000 messages give whole lines in the log's format.
    void logLinesWhole()
    {
        const QString name = logFileName();
        QVERIFY(QRegularExpression(QStringLiteral("^Log-\\d{8}-\\d{6}\\.log$")).match(name).hasMatch());
        const QString old = QDir::currentPath();
        // The log's name has no folder, so removing and reading it depend on the working
        // directory. It is switched back only after the file is read.
        QDir::setCurrent(applicationPath);
        QFile::remove(name);
        // A fixed time gives every line the same stamp, so whole lines can be compared. It is set
        // before the threads start, as they log at once.
        setPlatformClock([] { return QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9)); });
        qInstallMessageHandler(customMessageHandler);
        QList<QThread *> threads;
        for (int t = 0; t < 8; ++t) {
            // The thread number is captured by value, because the loop changes t while the threads
            // run.
            threads << QThread::create([t] {
                for (int i = 0; i < 1000; ++i)
                    qDebug("abc %d %d", t, i);
            });
            threads.last()->start();
        }
        for (QThread *t : threads) {
            t->wait();
            delete t;
        }
        qWarning("warned");
        // Handler and clock go back before the first check on the lines, since a failed check
        // leaves the function at once.
        qInstallMessageHandler(nullptr);
        setPlatformClock(nullptr);
        const QList<QByteArray> lines = kwqtest::readHostFile(name).split('\n');
        QDir::setCurrent(old);
        // 8 x 1000 debug lines, one warning, and the empty piece that split() gives after the last
        // newline: 8002.
        QCOMPARE(lines.size(), 8002);
        QVERIFY(lines.last().isEmpty());
        QCOMPARE(lines.at(8000), QByteArray("[05/03/2021 14:07:09] {Warning} \t warned"));
        const QRegularExpression whole(QStringLiteral("^\\[05/03/2021 14:07:09\\] \\{Debug\\} \\t\\t abc [0-7] \\d+$"));
        int perThread[8] = {};
        for (int i = 0; i < 8000; ++i) {
            const QString line = QString::fromLatin1(lines.at(i));
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
            // Split at blanks, the fields are date, time, level, tabs, "abc", thread and number,
            // so field 5 is the thread. The match above has already limited it to 0 to 7, the
            // bounds of perThread.
            ++perThread[line.section(QLatin1Char(' '), 5, 5).toInt()];
        }
        for (int n : perThread)
            QCOMPARE(n, 1000);
    }

    // A fatal message in a child is in the file before the child aborts.
    void fatalWrittenBeforeAbort()
    {
        const QString old = QDir::currentPath();
        QDir::setCurrent(applicationPath);
        // The old file goes before the fork, so the text read later is the child's alone.
        QFile::remove(logFileName());
        const pid_t child = fork();
        if (child == 0) {
            qInstallMessageHandler(customMessageHandler);
            qFatal("the end");
            // Reached only if qFatal() returned. The child then leaves normally and the signal
            // check fails, instead of the child running the rest of the test a second time.
            _exit(0);
        }
        int status = 0;
        // Waiting for the child's end comes before reading, so nothing is still being written.
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGABRT);
        const QByteArray text = kwqtest::readHostFile(logFileName());
        QDir::setCurrent(old);
        // Only the end of the text is compared, because the time stamp comes from the real clock
        // here.
        QVERIFY2(text.endsWith("{Fatal} \t\t the end\n"), text.constData());
    }

    // The name is fixed at start, also when the day changes.
    void nameHoldsAcrossMidnight()
    {
        const QString name = logFileName();
        // A day ahead, a name built anew from the clock would carry another date.
        setPlatformClock([] { return QDateTime::currentDateTime().addDays(1); });
        QCOMPARE(logFileName(), name);
        setPlatformClock(nullptr);
    }

    // The camera server's fallback password: a setting, else the default.
    void cameraPassword_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("password");
        QTest::newRow("no file") << QByteArray() << QStringLiteral("plumb7q");
        // The blank and the quotes show that the value is taken as decoded JSON, not as raw text.
        const QString quoted = QStringLiteral("k3 \"x\"");
        QTest::newRow("set") << QJsonDocument(QJsonObject{{"camera_default_password", quoted}}).toJson() << quoted;
        QTest::newRow("empty value") << QByteArray(R"({"camera_default_password": ""})") << QStringLiteral("plumb7q");
        QTest::newRow("not json") << QByteArray("camera_default_password=x") << QStringLiteral("plumb7q");
    }
    void cameraPassword()
    {
        QFETCH(QByteArray, settings);
        const QString file = applicationFile(APP_CONFIG_DIR, QLatin1String(SERVICE_SETTINGS_NAME));
        QFile::remove(file);
        // An empty row writes no file at all, which is the "no file" case.
        if (!settings.isEmpty())
            QVERIFY(kwqtest::writeHostFile(file, settings));
        const QString before = cameraDefaultPassword;
        // A known value is set first, because a missing, empty or unreadable setting has to leave
        // it as it is.
        cameraDefaultPassword = QStringLiteral("plumb7q");
        loadCameraPasswordSetting();
        QTEST(cameraDefaultPassword, "password");
        cameraDefaultPassword = before;
        QFile::remove(file);
    }

    // ---- the provisioning file ----

    void init()
    {
        // QtTest calls init() before every test function and every data row, so no row finds the
        // media files or settings of the row before.
        QDir(devicePath(QStringLiteral("/media"))).removeRecursively();
        QDir().mkpath(devicePath(QStringLiteral("/media")));
        // The build is chosen before the reset, which takes the defaults for that build.
        Config::setPortraitBuild(false);
        globalCfg.reset(false);
    }

    // A stick's file wins over the SD card's; a folder not beginning with
    // "sd" is ignored; the serial number advances in the written object.
    void stickBeforeCard()
    {
        // The stick has the lowest version of the three, 1 against 5 and 9, so the folder decides
        // and not the highest version.
        writeProvisioning(QStringLiteral("/media/mmcblk2p1"), R"({"version": 5, "printer_name": "card"})");
        writeProvisioning(QStringLiteral("/media/usb0"), R"({"version": 9, "printer_name": "other"})");
        writeProvisioning(QStringLiteral("/media/sda1"),
                          R"({"version": 1, "printer_name": "stick", "printer_serial_number": "10091550041",
                              "extruder_count": 1, "serial_port": "ttyACM1", "unknown": 3})");
        QJsonObject object;
        QString path;
        QVERIFY(TestDeveloperMode(object, path));
        QCOMPARE(path, devicePath(QStringLiteral("/media/sda1/KWQUI-develop.cfg")));
        QCOMPARE(globalCfg.printerName, QStringLiteral("stick"));
        // The configuration keeps the number as the file gave it; the object already holds the
        // next one, 042 after 041.
        QCOMPARE(globalCfg.printerSerialNo, QStringLiteral("10091550041"));
        QCOMPARE(object.value("printer_serial_number").toString(), QStringLiteral("10091550042"));
        QCOMPARE(object.value("extruder_count").toInt(), 1);
        // The file's count of 1 stays in the object but is not what the configuration ends up
        // with.
        QCOMPARE(globalCfg.extruderCount, 2);
        QVERIFY(!object.contains("unknown"));
    }

    // Files with no usable version are passed over; then the card's counts.
    void unusableVersions()
    {
        writeProvisioning(QStringLiteral("/media/sda1"), R"({"version": 0, "language": "ru"})");
        writeProvisioning(QStringLiteral("/media/sdb1"), R"({"language": "ru"})");
        writeProvisioning(QStringLiteral("/media/sdc1"), "not json");
        QJsonObject object;
        QString path;
        QVERIFY(!TestDeveloperMode(object, path));
        // None of the rejected files has left its "ru" behind.
        QCOMPARE(globalCfg.language, QStringLiteral("en"));
        // The three bad sticks are still there, so they do not keep the card from being read.
        writeProvisioning(QStringLiteral("/media/mmcblk2p1"), R"({"version": 1, "language": "fr"})");
        QVERIFY(TestDeveloperMode(object, path));
        QCOMPARE(globalCfg.language, QStringLiteral("fr"));
        // QJsonObject lists its keys sorted. Just the file's own two are there, with no defaults
        // added.
        QCOMPARE(object.keys(), (QStringList{"language", "version"}));
    }

    // The serial number's three rules, and the other keys still applied.
    void serialNumbers_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("writtenBack");
        QTest::newRow("advances") << QStringLiteral("10091550041") << QStringLiteral("10091550041") << QStringLiteral("10091550042");
        // Adding one to 999 would carry into the digits before the last three, so the number is
        // left alone.
        QTest::newRow("999 stays") << QStringLiteral("10091550999") << QStringLiteral("10091550999") << QStringLiteral("10091550999");
        // A number that is refused leaves the configured one in place and goes back into the
        // object unchanged. The next row, with ten digits instead of eleven, is treated the same
        // way.
        QTest::newRow("letter") << QStringLiteral("1009155004a") << QStringLiteral("10091550001") << QStringLiteral("1009155004a");
        QTest::newRow("too short") << QStringLiteral("1009155041") << QStringLiteral("10091550001") << QStringLiteral("1009155041");
    }
    void serialNumbers()
    {
        QFETCH(QString, serial);
        writeProvisioning(QStringLiteral("/media/sda1"),
                          QJsonDocument(QJsonObject{{"version", 1}, {"printer_serial_number", serial},
                                                    {"use_monitor_task", true}})
                              .toJson());
        QJsonObject object;
        QString path;
        QVERIFY(TestDeveloperMode(object, path));
        QTEST(globalCfg.printerSerialNo, "configured");
        QTEST(object.value("printer_serial_number").toString(), "writtenBack");
        // A refused serial number does not reject the file: the call still succeeds and this key
        // is applied.
        QVERIFY(globalCfg.useMonitorTask);
    }
};

KWQ_TEST_MAIN(TestStartupServices)
#include "tst_startupservices.moc"
