// The configuration files: printer settings (JSON), Wi-Fi networks (XML)
// and the cloud account (JSON); their defaults, readers, writers, owner-only
// mode and atomic replacement.

#include "global.h"
#include "testroot.h"
#include "utility/config.h"
#include "utility/simplecrypt.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString configDir()
{
    return applicationPath + QStringLiteral("/config");
}

QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(kwqtest::readHostFile(path)).object();
}

int fileMode(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Entries of the configuration folder other than the files themselves
// (left-over temporary files).
QStringList strayFiles()
{
    QStringList names = QDir(configDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("printer.cfg"));
    names.removeAll(QStringLiteral("wifi.xml"));
    names.removeAll(QStringLiteral("cloud.cfg"));
    names.removeAll(QStringLiteral(".password.key"));
    names.removeAll(QStringLiteral(".password.key.lock"));
    return names;
}

// Run call with writes limited to a few bytes per file, so that any real
// save fails part-way as on a full medium.
bool withTinyFileSizeLimit(const std::function<bool()> &call)
{
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const bool result = call();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    return result;
}

// Give every stored member of c a value other than its default.
void fillNonDefaults(Config &c)
{
    c.version = 3;
    c.printerName = QStringLiteral("Shop \"A\" – 3");
    c.printerType = KELVO3D_Petrel;
    c.printerSerialNo = QStringLiteral("10081550777");
    c.isScreenPortrait = !c.isScreenPortrait;
    c.language = QStringLiteral("cn");
    c.isAutoDHCP = false;
    c.portName = QStringLiteral("ttyACM1");
    c.baudRate = 115200;
    c.extruderCount = 1;
    c.timeZoneTZ = QStringLiteral("America/New_York");
    c.useEmergencyStop = true;
    c.useMonitorTask = true;
    c.sshPassword = QStringLiteral("s3cret-ssh");
    c.screenLockPassword = QStringLiteral("1234");
    c.clearInfoAfterCompleted = true;
    c.preHeatAfterRecoveryTemperature = 180;
    c.coolDownAfterLoadUnload = false;
    c.firstSetupFirmStepsPerUnit = false;
    c.firmStepX = 81.5f;
    c.firmStepY = 79.25f;
    c.firmStepZ = 400.1f;
    c.firmStepE = 93.3f;
    c.firstSetupFirmPID[0] = false;
    c.firstSetupFirmPID[1] = false;
    c.firmPID_P[0] = 20.1f;
    c.firmPID_I[0] = 1.1f;
    c.firmPID_D[0] = 70.7f;
    c.firmPID_P[1] = 21.2f;
    c.firmPID_I[1] = 1.2f;
    c.firmPID_D[1] = 71.8f;
    c.PIDAutoTuneExtruder = 1;
    c.PIDAutoTuneTemperature = 210;
    c.PIDAutoTuneCycle = 8;
    c.ethernetManualIP = QStringLiteral("192.168.1.50");
    c.ethernetManualMask = QStringLiteral("255.255.255.0");
    c.ethernetManualGate = QStringLiteral("192.168.1.1");
    c.ethernetManualDNS = QStringLiteral("8.8.8.8");
    c.isEnableUEIP = true;
    c.isEnableLockScreen = true;
    c.screenBrightness = 2;
    c.isEnableDashboard = false;
}

// A cipher text made with another key that this key cannot decrypt.
QString foreignCipher(const QString &plain)
{
    SimpleCrypt mine(passwordKey());
    SimpleCrypt other(passwordKey() ^ 0x5a5a5a5a5a5a5a5aULL);
    QString cipher;
    do {
        cipher = other.encryptToString(plain);
    } while (!mine.decryptToString(cipher).isEmpty());
    return cipher;
}

struct KeyCase
{
    const char *key;
    QJsonValue written;                          // null: checked separately
    std::function<bool(const Config &)> loaded;  // the member came back
};

} // namespace

class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // printer.cfg
    void defaultsOfBothBuilds_data();
    void defaultsOfBothBuilds();
    void everyKeyRoundTrips();
    void malformedFilesLoseNothing_data();
    void malformedFilesLoseNothing();
    void valuesAreConvertedAndClamped_data();
    void valuesAreConvertedAndClamped();
    void passwordsAreCipherText();
    void resetReservedKeepsExactlyTheKeptKeys();
    void printerFileIsOwnerOnlyAndReplacedAtomically();

    // wifi.xml
    void wifiRoundTrip();
    void wifiDropRules_data();
    void wifiDropRules();
    void wifiBadFilesLoseNothing_data();
    void wifiBadFilesLoseNothing();
    void wifiAddAndFind();
    void wifiFileIsOwnerOnlyAndReplacedAtomically();
    void wifiTextsComeBackByteForByte_data();
    void wifiTextsComeBackByteForByte();
    void wifiRefusesNul();

    // cloud.cfg
    void cloudBindingSurvivesRestart();
    void cloudBadInputs();

    // all three
    void staleTemporariesAreRemoved();

private:
    QString printerFile() const { return Config::filePath(); }
};

void TestConfig::init()
{
    QVERIFY(QDir().mkpath(configDir()));
    QFile::remove(Config::filePath());
    QFile::remove(WifiConfig::filePath());
    QFile::remove(CloudConfig::filePath());
    Config::setPortraitBuild(false);
}

// ---- printer.cfg ----

void TestConfig::defaultsOfBothBuilds_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("serial");
    QTest::newRow("default build") << false << int(KELVO3D_Finch) << "10091550001";
    QTest::newRow("portrait build") << true << int(KELVO3D_Plover) << "10081550001";
}

void TestConfig::defaultsOfBothBuilds()
{
    QFETCH(bool, portrait);
    QFETCH(int, type);
    QFETCH(QString, serial);
    Config::setPortraitBuild(portrait);
    Config c;
    QCOMPARE(int(c.printerType), type);
    QCOMPARE(c.printerSerialNo, serial);
    QCOMPARE(c.isScreenPortrait, portrait);
    QVERIFY(!c.isPrintCfgValid());
    QCOMPARE(c.version, 1);
    QCOMPARE(c.printerName, QStringLiteral("Kelvo3D"));
    QCOMPARE(c.portName, QStringLiteral("ttyACM0"));
    QCOMPARE(c.baudRate, 230400);
    QCOMPARE(c.extruderCount, 2);
    QCOMPARE(c.firmPID_P[1], 14.49f);
    QCOMPARE(c.screenBrightness, 6);
    QCOMPARE(c.cameraTimelapseInterval, 600);
    QCOMPARE(c.cameraDevicePath, QStringLiteral("/dev/video0"));
    QVERIFY(c.isEnableDashboard);
    QVERIFY(c.coolDownAfterLoadUnload);

    // A saved default file carries the model's display name.
    QVERIFY(c.saveFile());
    const QJsonObject obj = readJson(printerFile());
    QCOMPARE(obj.value("printer_type").toString(), getMachineTypeString(GlobalPrinterType(type)));
    // Floats are widened to double when written.
    QVERIFY(kwqtest::readHostFile(printerFile()).contains("14.489999771118164"));
}

void TestConfig::everyKeyRoundTrips()
{
    Config saved;
    fillNonDefaults(saved);
    QTest::ignoreMessage(QtDebugMsg, "[Config] save config file");
    QVERIFY(saved.saveFile());

    const QList<KeyCase> table = {
        {"version", 3, [](const Config &c) { return c.version == 3; }},
        {"printer_name", QStringLiteral("Shop \"A\" – 3"), [](const Config &c) { return c.printerName == QStringLiteral("Shop \"A\" – 3"); }},
        {"printer_type", QStringLiteral("Tessaly Petrel"), [](const Config &c) { return c.printerType == KELVO3D_Petrel; }},
        {"printer_serial_number", QStringLiteral("10081550777"), [](const Config &c) { return c.printerSerialNo == QStringLiteral("10081550777"); }},
        {"screen_portrait", true, [](const Config &c) { return c.isScreenPortrait; }},
        {"language", QStringLiteral("cn"), [](const Config &c) { return c.language == QStringLiteral("cn"); }},
        {"auto_dhcp", false, [](const Config &c) { return !c.isAutoDHCP; }},
        {"serial_port", QStringLiteral("ttyACM1"), [](const Config &c) { return c.portName == QStringLiteral("ttyACM1"); }},
        {"serial_baudrate", 115200, [](const Config &c) { return c.baudRate == 115200; }},
        {"extruder_count", 1, [](const Config &c) { return c.extruderCount == 1; }},
        {"timezone", QStringLiteral("America/New_York"), [](const Config &c) {
             // The shown form is rebuilt from the identifier on load.
             return c.timeZoneTZ == QStringLiteral("America/New_York")
                 && c.timeZoneShowStr == QStringLiteral("New York, America");
         }},
        {"use_emergency_stop", true, [](const Config &c) { return c.useEmergencyStop; }},
        {"use_monitor_task", true, [](const Config &c) { return c.useMonitorTask; }},
        {"ssh_pass", QJsonValue(), [](const Config &c) { return c.sshPassword == QStringLiteral("s3cret-ssh"); }},
        {"lock_pass", QJsonValue(), [](const Config &c) { return c.screenLockPassword == QStringLiteral("1234"); }},
        {"clear_info_after_completed", true, [](const Config &c) { return c.clearInfoAfterCompleted; }},
        {"preheat_after_recovery_temperature", 180, [](const Config &c) { return c.preHeatAfterRecoveryTemperature == 180; }},
        {"cool_down_after_loadunload", false, [](const Config &c) { return !c.coolDownAfterLoadUnload; }},
        {"firmware_first_setup_steps_per_unit", false, [](const Config &c) { return !c.firstSetupFirmStepsPerUnit; }},
        {"firmware_steps_per_unit_x", double(81.5f), [](const Config &c) { return c.firmStepX == 81.5f; }},
        {"firmware_steps_per_unit_y", double(79.25f), [](const Config &c) { return c.firmStepY == 79.25f; }},
        {"firmware_steps_per_unit_z", double(400.1f), [](const Config &c) { return c.firmStepZ == 400.1f; }},
        {"firmware_steps_per_unit_e", double(93.3f), [](const Config &c) { return c.firmStepE == 93.3f; }},
        {"firmware_first_setup_pid0", false, [](const Config &c) { return !c.firstSetupFirmPID[0]; }},
        {"firmware_pid_p0", double(20.1f), [](const Config &c) { return c.firmPID_P[0] == 20.1f; }},
        {"firmware_pid_i0", double(1.1f), [](const Config &c) { return c.firmPID_I[0] == 1.1f; }},
        {"firmware_pid_d0", double(70.7f), [](const Config &c) { return c.firmPID_D[0] == 70.7f; }},
        {"firmware_first_setup_pid1", false, [](const Config &c) { return !c.firstSetupFirmPID[1]; }},
        {"firmware_pid_p1", double(21.2f), [](const Config &c) { return c.firmPID_P[1] == 21.2f; }},
        {"firmware_pid_i1", double(1.2f), [](const Config &c) { return c.firmPID_I[1] == 1.2f; }},
        {"firmware_pid_d1", double(71.8f), [](const Config &c) { return c.firmPID_D[1] == 71.8f; }},
        {"firmware_autotune_extruder", 1, [](const Config &c) { return c.PIDAutoTuneExtruder == 1; }},
        {"firmware_autotune_temperature", 210, [](const Config &c) { return c.PIDAutoTuneTemperature == 210; }},
        {"firmware_autotune_cycle", 8, [](const Config &c) { return c.PIDAutoTuneCycle == 8; }},
        {"ethernet_ip", QStringLiteral("192.168.1.50"), [](const Config &c) { return c.ethernetManualIP == QStringLiteral("192.168.1.50"); }},
        {"ethernet_mask", QStringLiteral("255.255.255.0"), [](const Config &c) { return c.ethernetManualMask == QStringLiteral("255.255.255.0"); }},
        {"ethernet_gate", QStringLiteral("192.168.1.1"), [](const Config &c) { return c.ethernetManualGate == QStringLiteral("192.168.1.1"); }},
        {"ethernet_dns", QStringLiteral("8.8.8.8"), [](const Config &c) { return c.ethernetManualDNS == QStringLiteral("8.8.8.8"); }},
        {"enable_ueip", true, [](const Config &c) { return c.isEnableUEIP; }},
        {"enable_lockscreen", true, [](const Config &c) { return c.isEnableLockScreen; }},
        {"screen_brightness", 2, [](const Config &c) { return c.screenBrightness == 2; }},
        {"enable_dashboard", false, [](const Config &c) { return !c.isEnableDashboard; }},
    };

    const QJsonObject obj = readJson(printerFile());
    QCOMPARE(obj.size(), 42);
    QCOMPARE(table.size(), 42);
    for (const KeyCase &row : table) {
        const QJsonValue v = obj.value(QLatin1String(row.key));
        QVERIFY2(!v.isUndefined(), row.key);
        if (!row.written.isNull())
            QVERIFY2(v == row.written, row.key);
    }
    // Passwords are stored as cipher text, never as given.
    QVERIFY(obj.value("ssh_pass").isString());
    QVERIFY(!kwqtest::readHostFile(printerFile()).contains("s3cret-ssh"));

    Config loaded;
    QVERIFY(loaded.loadFile());
    QVERIFY(loaded.isPrintCfgValid());
    for (const KeyCase &row : table)
        QVERIFY2(row.loaded(loaded), row.key);
    // Members the file does not hold keep their defaults.
    QCOMPARE(loaded.cameraDevicePath, QStringLiteral("/dev/video0"));
    QVERIFY(!loaded.isFactoryMode);
}

void TestConfig::malformedFilesLoseNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty object") << QByteArray("{}") << "[Config] printer config is empty";
    QTest::newRow("array") << QByteArray("[1, 2]") << "[Config] printer config error 0";
    QTest::newRow("truncated") << QByteArray("{\"printer_name\": \"A\", ") << "[Config] printer config error 1";
    QTest::newRow("not json") << QByteArray("printer_name=A") << "[Config] printer config error 5";
    QTest::newRow("empty file") << QByteArray() << "[Config] printer config error 5";
}

void TestConfig::malformedFilesLoseNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QVERIFY(kwqtest::writeHostFile(printerFile(), content));
    Config c;
    c.printerName = QStringLiteral("kept");
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QVERIFY(!c.loadFile());
    QVERIFY(!c.isPrintCfgValid());
    QCOMPARE(c.printerName, QStringLiteral("kept"));
    QCOMPARE(c.screenBrightness, 6);
    QCOMPARE(c.extruderCount, 2);
    // The bad file is left as it was for the start-up to deal with.
    QCOMPARE(kwqtest::readHostFile(printerFile()), content);
}

void TestConfig::valuesAreConvertedAndClamped_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("brightness 9") << QByteArray("{\"screen_brightness\": 9}") << "brightness" << QVariant(6);
    QTest::newRow("brightness -1") << QByteArray("{\"screen_brightness\": -1}") << "brightness" << QVariant(6);
    QTest::newRow("brightness 0") << QByteArray("{\"screen_brightness\": 0}") << "brightness" << QVariant(0);
    QTest::newRow("autotune extruder 2") << QByteArray("{\"firmware_autotune_extruder\": 2}") << "tune" << QVariant(0);
    QTest::newRow("autotune extruder -1") << QByteArray("{\"firmware_autotune_extruder\": -1}") << "tune" << QVariant(0);
    QTest::newRow("autotune extruder 1") << QByteArray("{\"firmware_autotune_extruder\": 1}") << "tune" << QVariant(1);
    QTest::newRow("unknown model") << QByteArray("{\"printer_type\": \"Kelvo3D Unknown\"}") << "type" << QVariant(0);
    QTest::newRow("model in other case") << QByteArray("{\"printer_type\": \"kelvo3d finch\"}") << "type" << QVariant(0);
    QTest::newRow("model not a string") << QByteArray("{\"printer_type\": 7}") << "type" << QVariant(0);
    QTest::newRow("known model") << QByteArray("{\"printer_type\": \"Tessaly Gannet\"}") << "type" << QVariant(4);
    QTest::newRow("number as text") << QByteArray("{\"extruder_count\": \"2\"}") << "extruders" << QVariant(0);
    QTest::newRow("bool as number") << QByteArray("{\"auto_dhcp\": 1}") << "dhcp" << QVariant(false);
    QTest::newRow("text as number") << QByteArray("{\"printer_name\": 5}") << "name" << QVariant(QString());
    QTest::newRow("float as text") << QByteArray("{\"firmware_steps_per_unit_x\": \"80\"}") << "stepx" << QVariant(0.0f);
    QTest::newRow("float from integer") << QByteArray("{\"firmware_steps_per_unit_x\": 100}") << "stepx" << QVariant(100.0f);
}

void TestConfig::valuesAreConvertedAndClamped()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    QVERIFY(kwqtest::writeHostFile(printerFile(), json));
    Config c;
    QVERIFY(c.loadFile());
    QVariant actual;
    if (member == "brightness")
        actual = c.screenBrightness;
    else if (member == "tune")
        actual = c.PIDAutoTuneExtruder;
    else if (member == "type")
        actual = int(c.printerType);
    else if (member == "extruders")
        actual = c.extruderCount;
    else if (member == "dhcp")
        actual = c.isAutoDHCP;
    else if (member == "name")
        actual = c.printerName;
    else if (member == "stepx")
        actual = c.firmStepX;
    QCOMPARE(actual, expected);

    // Every member the file does not name keeps its default.
    Config defaults;
    if (member != "name")
        QCOMPARE(c.printerName, defaults.printerName);
    if (member != "brightness")
        QCOMPARE(c.screenBrightness, defaults.screenBrightness);
    if (member != "type")
        QCOMPARE(c.printerType, defaults.printerType);
    QCOMPARE(c.firmPID_D[0], defaults.firmPID_D[0]);
    QCOMPARE(c.sshPassword, QString());

    // An unknown model is written back under the unknown model's name.
    if (member == "type" && expected.toInt() == 0) {
        QVERIFY(c.saveFile());
        QCOMPARE(readJson(printerFile()).value("printer_type").toString(), QStringLiteral("Kelvo3D Unknown"));
    }
}

void TestConfig::passwordsAreCipherText()
{
    Config c;
    QVERIFY(c.saveFile());
    // An empty password is stored as the cipher text of the empty text.
    const QString emptyCipher = readJson(printerFile()).value("lock_pass").toString();
    QCOMPARE(emptyCipher.size(), 8);
    QVERIFY(emptyCipher.endsWith('='));
    Config back;
    back.screenLockPassword = QStringLiteral("stale");
    QVERIFY(back.loadFile());
    QCOMPARE(back.screenLockPassword, QString());

    // Text that is no cipher text of this key: empty password, load succeeds.
    QJsonObject obj = readJson(printerFile());
    obj.insert("ssh_pass", foreignCipher(QStringLiteral("other-key")));
    obj.insert("lock_pass", QStringLiteral("plain-text!"));
    obj.insert("printer_name", QStringLiteral("after passwords"));
    QVERIFY(kwqtest::writeHostFile(printerFile(), QJsonDocument(obj).toJson()));
    Config bad;
    bad.sshPassword = QStringLiteral("stale");
    bad.screenLockPassword = QStringLiteral("stale");
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    QVERIFY(bad.loadFile());
    QCOMPARE(bad.sshPassword, QString());
    QCOMPARE(bad.screenLockPassword, QString());
    QCOMPARE(bad.printerName, QStringLiteral("after passwords"));
}

void TestConfig::resetReservedKeepsExactlyTheKeptKeys()
{
    Config::setPortraitBuild(true);
    Config c;
    fillNonDefaults(c);
    c.isFactoryMode = true;
    c.isDeveloperMode = true;
    c.timeZoneShowStr = QStringLiteral("New York, America");
    c.isCameraAutoConnect = true;
    c.isCameraTimeLapse = true;
    c.cameraTimelapseInterval = 30;
    c.cameraDevicePath = QStringLiteral("/dev/video2");
    c.printerCfgValid = true;
    const Config before = c;

    c.reset(true);
    // Kept: identity and installation.
    QCOMPARE(c.version, before.version);
    QCOMPARE(c.printerType, before.printerType);
    QCOMPARE(c.printerSerialNo, before.printerSerialNo);
    QCOMPARE(c.isScreenPortrait, before.isScreenPortrait);
    QCOMPARE(c.language, before.language);
    QCOMPARE(c.extruderCount, before.extruderCount);
    QCOMPARE(c.isFactoryMode, true);
    QCOMPARE(c.printerCfgValid, true);
    // Everything else: the defaults of a fresh object.
    const Config d;
    QCOMPARE(c.printerName, d.printerName);
    QCOMPARE(c.isDeveloperMode, false);
    QCOMPARE(c.isAutoDHCP, d.isAutoDHCP);
    QCOMPARE(c.portName, d.portName);
    QCOMPARE(c.baudRate, d.baudRate);
    QCOMPARE(c.timeZoneTZ, QString());
    QCOMPARE(c.timeZoneShowStr, QString());
    QCOMPARE(c.useEmergencyStop, d.useEmergencyStop);
    QCOMPARE(c.useMonitorTask, d.useMonitorTask);
    QCOMPARE(c.sshPassword, QString());
    QCOMPARE(c.screenLockPassword, QString());
    QCOMPARE(c.clearInfoAfterCompleted, d.clearInfoAfterCompleted);
    QCOMPARE(c.preHeatAfterRecoveryTemperature, d.preHeatAfterRecoveryTemperature);
    QCOMPARE(c.coolDownAfterLoadUnload, d.coolDownAfterLoadUnload);
    QCOMPARE(c.firstSetupFirmStepsPerUnit, d.firstSetupFirmStepsPerUnit);
    QCOMPARE(c.firmStepX, d.firmStepX);
    QCOMPARE(c.firmStepY, d.firmStepY);
    QCOMPARE(c.firmStepZ, d.firmStepZ);
    QCOMPARE(c.firmStepE, d.firmStepE);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(c.firstSetupFirmPID[i], true);
        QCOMPARE(c.firmPID_P[i], 14.49f);
        QCOMPARE(c.firmPID_I[i], 0.8f);
        QCOMPARE(c.firmPID_D[i], 65.52f);
    }
    QCOMPARE(c.PIDAutoTuneExtruder, 0);
    QCOMPARE(c.PIDAutoTuneTemperature, 240);
    QCOMPARE(c.PIDAutoTuneCycle, 5);
    QCOMPARE(c.ethernetManualIP, QString());
    QCOMPARE(c.ethernetManualMask, QString());
    QCOMPARE(c.ethernetManualGate, QString());
    QCOMPARE(c.ethernetManualDNS, QString());
    QCOMPARE(c.isEnableUEIP, false);
    QCOMPARE(c.isEnableLockScreen, false);
    QCOMPARE(c.screenBrightness, 6);
    QCOMPARE(c.isEnableDashboard, true);
    QCOMPARE(c.isCameraAutoConnect, false);
    QCOMPARE(c.isCameraTimeLapse, false);
    QCOMPARE(c.cameraTimelapseInterval, 600);
    QCOMPARE(c.cameraDevicePath, QStringLiteral("/dev/video0"));

    // resetFile writes the kept identity; a full reset restores it too.
    QVERIFY(c.resetFile());
    QCOMPARE(readJson(printerFile()).value("printer_serial_number").toString(), QStringLiteral("10081550777"));
    c.reset(false);
    QCOMPARE(c.printerSerialNo, QStringLiteral("10081550001"));
    QCOMPARE(c.printerType, KELVO3D_Plover);
    QCOMPARE(c.isFactoryMode, false);
}

void TestConfig::printerFileIsOwnerOnlyAndReplacedAtomically()
{
    // An old file readable by everybody becomes owner-only on the next save.
    QVERIFY(kwqtest::writeHostFile(printerFile(), "{\"printer_name\": \"old\"}"));
    QVERIFY(QFile::setPermissions(printerFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Config c;
    QVERIFY(c.saveFile());
    QCOMPARE(fileMode(printerFile()), 0600);
    // A file made from nothing is owner-only as well.
    QFile::remove(printerFile());
    QVERIFY(c.saveFile());
    QCOMPARE(fileMode(printerFile()), 0600);

    // A write that fails part-way leaves the old file whole.
    const QByteArray old = kwqtest::readHostFile(printerFile());
    c.printerName = QStringLiteral("never written");
    QVERIFY(!withTinyFileSizeLimit([&] { return c.saveFile(); }));
    QCOMPARE(kwqtest::readHostFile(printerFile()), old);
    QCOMPARE(strayFiles(), QStringList());
    QCOMPARE(c.printerName, QStringLiteral("never written"));
    Config back;
    QVERIFY(back.loadFile());
    QCOMPARE(back.printerName, QStringLiteral("Kelvo3D"));

    // Something in the way that cannot be replaced: false, it stays.
    QVERIFY(QFile::remove(printerFile()));
    QVERIFY(QDir().mkdir(printerFile()));
    const bool saved = c.saveFile();
    const bool stillThere = QFileInfo(printerFile()).isDir();
    QVERIFY(QDir().rmdir(printerFile()));
    QVERIFY(!saved);
    QVERIFY(stillThere);
    QCOMPARE(strayFiles(), QStringList());
}

// ---- wifi.xml ----

void TestConfig::wifiRoundTrip()
{
    WifiConfig w;
    w.is_wifi_power_on = true;
    w.addWifiRecord("AA:BB:CC:00:11:22", "Home & <Garden>", "key \"1\" ' &amp;", "pass-2", 3, true);
    w.addWifiRecord("aa:bb:cc:00:11:33", QString::fromUtf8("Café 网络"), "", "", 1, false);
    w.addWifiRecord("AA:BB:CC:00:11:44", "  spaced  ", "  lead and trail  ", "", -2, true);
    w.addCustomRecord("Office", "office-key");
    w.addCustomRecord("Open hotspot", "");
    QTest::ignoreMessage(QtDebugMsg, "[Config] save wifi config file");
    QVERIFY(w.saveFile());
    QCOMPARE(fileMode(WifiConfig::filePath()), 0600);

    const QByteArray text = kwqtest::readHostFile(WifiConfig::filePath());
    QVERIFY(text.startsWith("<?xml version=\"1.0\"?>\n<config>\n\t<wifi_power_on>1</wifi_power_on>\n\t<wifi_custom>\n\t\t<item>\n\t\t\t<address />\n\t\t\t<essid>Office</essid>\n\t\t\t<use_key>1</use_key>\n\t\t\t<psk>office-key</psk>\n\t\t\t<pass_psk />\n\t\t\t<priority>1</priority>\n\t\t</item>"));
    QVERIFY(text.indexOf("<wifi_custom>") < text.indexOf("<wifi_record>"));

    WifiConfig back;
    QVERIFY(back.loadFile());
    QVERIFY(back.isWifiCfgValid());
    QVERIFY(back.is_wifi_power_on);
    QCOMPARE(back.wifi_records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const WifiRecord &a = w.wifi_records.at(i);
        const WifiRecord &b = back.wifi_records.at(i);
        QCOMPARE(b.Address, a.Address);
        QCOMPARE(b.ESSID, a.ESSID);
        QCOMPARE(b.PSK, a.PSK);
        QCOMPARE(b.PassPSK, a.PassPSK);
        QCOMPARE(b.priority, a.priority);
        QCOMPARE(b.keyFlag, a.keyFlag);
    }
    QCOMPARE(back.custom_records.size(), 2);
    QCOMPARE(back.custom_records.at(0).ESSID, QStringLiteral("Office"));
    QCOMPARE(back.custom_records.at(0).PSK, QStringLiteral("office-key"));
    QVERIFY(back.custom_records.at(0).keyFlag);
    QCOMPARE(back.custom_records.at(1).ESSID, QStringLiteral("Open hotspot"));
    QVERIFY(!back.custom_records.at(1).keyFlag);

    // resetFile writes an empty configuration with the radio off.
    QVERIFY(back.resetFile());
    WifiConfig empty;
    QVERIFY(empty.loadFile());
    QVERIFY(!empty.is_wifi_power_on);
    QVERIFY(empty.wifi_records.isEmpty());
    QVERIFY(empty.custom_records.isEmpty());
}

void TestConfig::wifiDropRules_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("power");
    // Each kept record as "essid|address|keyflag|psk|priority".
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("customs");

    const QByteArray item = "<item><address>A1</address><essid>N1</essid><use_key>1</use_key>"
                            "<psk>k</psk><pass_psk>p</pass_psk><priority>4</priority></item>";
    QTest::newRow("power only") << QByteArray("<config><wifi_power_on>1</wifi_power_on></config>") << true
                                << QStringList() << QStringList();
    QTest::newRow("power 2 is on") << QByteArray("<config><wifi_power_on>2</wifi_power_on></config>") << true
                                   << QStringList() << QStringList();
    QTest::newRow("power 0") << QByteArray("<config><wifi_power_on>0</wifi_power_on></config>") << false
                             << QStringList() << QStringList();
    QTest::newRow("power -1") << QByteArray("<config><wifi_power_on>-1</wifi_power_on></config>") << false
                              << QStringList() << QStringList();
    QTest::newRow("power empty") << QByteArray("<config><wifi_power_on/></config>") << false << QStringList()
                                 << QStringList();
    QTest::newRow("power word") << QByteArray("<config><wifi_power_on>yes</wifi_power_on></config>") << false
                                << QStringList() << QStringList();
    QTest::newRow("full record") << "<config><wifi_record>" + item + "</wifi_record></config>" << false
                                 << QStringList{"N1|A1|1|k|4"} << QStringList();
    QTest::newRow("record without address dropped")
        << QByteArray("<config><wifi_record><item><essid>N</essid></item>"
                      "<item><address>A</address><essid>M</essid></item></wifi_record></config>")
        << false << QStringList{"M|A|1||1"} << QStringList();
    QTest::newRow("record without name dropped")
        << QByteArray("<config><wifi_record><item><address>A</address></item></wifi_record></config>") << false
        << QStringList() << QStringList();
    QTest::newRow("custom key flag follows psk")
        << QByteArray("<config><wifi_custom><item><essid>C</essid><use_key>1</use_key><psk/></item>"
                      "<item><essid>D</essid><use_key>0</use_key><psk>x</psk></item></wifi_custom></config>")
        << false << QStringList() << QStringList{"C||0||1", "D||1|x|1"};
    QTest::newRow("custom without name dropped")
        << QByteArray("<config><wifi_custom><item><psk>x</psk></item></wifi_custom></config>") << false
        << QStringList() << QStringList();
    QTest::newRow("priority not a number")
        << QByteArray("<config><wifi_record><item><address>A</address><essid>N</essid>"
                      "<priority>high</priority></item></wifi_record></config>")
        << false << QStringList{"N|A|1||0"} << QStringList();
    QTest::newRow("duplicates, repeats, other names and any root name")
        << "<settings><junk>1</junk><wifi_record>" + item + "<other/>" + item + "</wifi_record>"
           "<wifi_power_on>1</wifi_power_on><wifi_record><item><address>B</address><essid>N2</essid>"
           "<essid>N3</essid></item></wifi_record></settings>"
        << true << QStringList{"N1|A1|1|k|4", "N1|A1|1|k|4", "N3|B|1||1"} << QStringList();
}

void TestConfig::wifiDropRules()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, power);
    QFETCH(QStringList, records);
    QFETCH(QStringList, customs);
    QVERIFY(kwqtest::writeHostFile(WifiConfig::filePath(), "<?xml version=\"1.0\"?>\n" + xml));
    auto describe = [](const QVector<WifiRecord> &list) {
        QStringList out;
        for (const WifiRecord &r : list)
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.ESSID, r.Address, r.keyFlag ? "1" : "0", r.PSK).arg(r.priority);
        return out;
    };
    WifiConfig w;
    QVERIFY(w.loadFile());
    QCOMPARE(w.is_wifi_power_on, power);
    QCOMPARE(describe(w.wifi_records), records);
    QCOMPARE(describe(w.custom_records), customs);
}

void TestConfig::wifiBadFilesLoseNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("unclosed") << QByteArray("<config><wifi_power_on>1</wifi_power_on>") << true;
    QTest::newRow("not xml") << QByteArray("wifi_power_on=1") << true;
}

void TestConfig::wifiBadFilesLoseNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    if (present)
        QVERIFY(kwqtest::writeHostFile(WifiConfig::filePath(), content));
    WifiConfig w;
    w.is_wifi_power_on = true;
    w.addWifiRecord("A", "N", "k", "", 1, true);
    w.addCustomRecord("C", "");
    QVERIFY(!w.loadFile());
    QVERIFY(!w.isWifiCfgValid());
    QVERIFY(w.is_wifi_power_on);
    QCOMPARE(w.wifi_records.size(), 1);
    QCOMPARE(w.custom_records.size(), 1);
    if (present)
        QCOMPARE(kwqtest::readHostFile(WifiConfig::filePath()), content);
}

void TestConfig::wifiAddAndFind()
{
    WifiConfig w;
    w.addWifiRecord("AA:01", "Net", "k1", "p1", 1, true);
    w.addWifiRecord("AA:02", "Other", "k2", "", 1, true);
    // Same name, address and key flag: updated in place.
    w.addWifiRecord("AA:01", "Net", "k1-new", "p1-new", 5, true);
    QCOMPARE(w.wifi_records.size(), 2);
    QCOMPARE(w.wifi_records.at(0).PSK, QStringLiteral("k1-new"));
    QCOMPARE(w.wifi_records.at(0).priority, 5);
    // A different key flag, or a name in other letter case, is another network.
    w.addWifiRecord("AA:01", "Net", "", "", 1, false);
    w.addWifiRecord("AA:01", "NET", "x", "", 1, true);
    QCOMPARE(w.wifi_records.size(), 4);

    WifiRecord found;
    found.PSK = QStringLiteral("untouched");
    QVERIFY(!w.findWifiRecord("net", "AA:01", found));
    QVERIFY(!w.findWifiRecord("Net", "aa:01", found));
    QCOMPARE(found.PSK, QStringLiteral("untouched"));
    QVERIFY(w.findWifiRecord("Net", "AA:01", found));
    QCOMPARE(found.PSK, QStringLiteral("k1-new"));   // the first match, whatever its key flag

    w.addCustomRecord("Cafe", "");
    w.addCustomRecord("Cafe", "now-keyed");
    w.addCustomRecord("cafe", "");
    QCOMPARE(w.custom_records.size(), 2);
    QVERIFY(w.findCustomRecord("Cafe", found));
    QCOMPARE(found.PSK, QStringLiteral("now-keyed"));
    QVERIFY(found.keyFlag);
    QCOMPARE(found.priority, 1);
    QVERIFY(w.findCustomRecord("cafe", found));
    QVERIFY(!found.keyFlag);
    QVERIFY(!w.findCustomRecord("CAFE", found));

    WifiRecord blank;
    QVERIFY(blank.keyFlag);
    QCOMPARE(blank.priority, 1);
    QVERIFY(!blank.isValid());
}

void TestConfig::wifiFileIsOwnerOnlyAndReplacedAtomically()
{
    WifiConfig w;
    w.addWifiRecord("AA:01", "Net", "secret-key", "", 1, true);
    QVERIFY(w.saveFile());
    const QByteArray old = kwqtest::readHostFile(WifiConfig::filePath());
    QCOMPARE(fileMode(WifiConfig::filePath()), 0600);

    w.addWifiRecord("AA:02", "Second", "other", "", 1, true);
    QVERIFY(!withTinyFileSizeLimit([&] { return w.saveFile(); }));
    QCOMPARE(kwqtest::readHostFile(WifiConfig::filePath()), old);
    QCOMPARE(strayFiles(), QStringList());

    // The folder is made (one level) when missing.
    QVERIFY(QDir(configDir()).rename(configDir(), configDir() + ".away"));
    const bool saved = w.saveFile();
    const QByteArray made = kwqtest::readHostFile(WifiConfig::filePath());
    QVERIFY(QDir(configDir()).removeRecursively());
    QVERIFY(QDir().rename(configDir() + ".away", configDir()));
    QVERIFY(saved);
    QVERIFY(made.contains("<essid>Second</essid>"));
}

// Every valid name and key comes back as it was typed: white space alone
// (eight spaces are a valid WPA key), line ends, tabs, quotes, any script.
void TestConfig::wifiTextsComeBackByteForByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("eight spaces") << QStringLiteral("        ");
    QTest::newRow("one space") << QStringLiteral(" ");
    QTest::newRow("carriage return") << QStringLiteral("a\rb\r");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("tab and spaces around") << QStringLiteral("\t key \t");
    QTest::newRow("quotes and markup") << QStringLiteral("\"q\" 'a' <b> & ]]> &amp;");
    QTest::newRow("non-ASCII") << QString::fromUtf8("Wi-Fi 咖啡馆 Ñandú 🙂");
    QTest::newRow("control character") << QStringLiteral("a\x01b");
}

void TestConfig::wifiTextsComeBackByteForByte()
{
    QFETCH(QString, text);
    WifiConfig w;
    w.addWifiRecord(text, text, text, text, 2, true);
    w.addCustomRecord(text, text);
    QVERIFY(w.saveFile());

    WifiConfig back;
    QVERIFY(back.loadFile());
    QCOMPARE(back.wifi_records.size(), 1);
    const WifiRecord &r = back.wifi_records.at(0);
    QCOMPARE(r.Address, text);
    QCOMPARE(r.ESSID, text);
    QCOMPARE(r.PSK, text);
    QCOMPARE(r.PassPSK, text);
    QCOMPARE(back.custom_records.size(), 1);
    QCOMPARE(back.custom_records.at(0).ESSID, text);
    QCOMPARE(back.custom_records.at(0).PSK, text);
    QVERIFY(back.custom_records.at(0).keyFlag); // the network keeps its key
}

// A NUL cannot be stored: it is refused where it comes in, and a record that
// holds one anyway leaves the old file as it was.
void TestConfig::wifiRefusesNul()
{
    const QString withNul = QStringLiteral("key") + QChar(0) + QStringLiteral("cut");
    WifiConfig w;
    w.addWifiRecord("AA:01", "Net", "good", "", 1, true);
    QTest::ignoreMessage(QtDebugMsg, "[Config] wifi record refused: a text holds a NUL character");
    w.addWifiRecord("AA:02", "Other", withNul, "", 1, true);
    QTest::ignoreMessage(QtDebugMsg, "[Config] custom wifi record refused: a text holds a NUL character");
    w.addCustomRecord(withNul, "");
    QCOMPARE(w.wifi_records.size(), 1);
    QVERIFY(w.custom_records.isEmpty());
    QVERIFY(w.saveFile());
    const QByteArray old = kwqtest::readHostFile(WifiConfig::filePath());

    WifiRecord direct;
    direct.ESSID = QStringLiteral("Typed");
    direct.PSK = withNul;
    w.custom_records.append(direct);
    QTest::ignoreMessage(QtDebugMsg, "[Config] save wifi config file");
    QTest::ignoreMessage(QtDebugMsg, "[Config] wifi config not saved: a record holds a NUL character");
    QVERIFY(!w.saveFile());
    QCOMPARE(kwqtest::readHostFile(WifiConfig::filePath()), old);
}

// ---- cloud.cfg ----

void TestConfig::cloudBindingSurvivesRestart()
{
    CloudConfig c;
    QVERIFY(!c.isCloudBinded);
    c.isCloudBinded = true;
    c.userName = QStringLiteral("maker@example.com");
    c.password = QStringLiteral("cl0ud pass");
    QTest::ignoreMessage(QtDebugMsg, "[Config] save cloud file");
    QVERIFY(c.saveFile());
    QCOMPARE(fileMode(CloudConfig::filePath()), 0600);
    const QJsonObject obj = readJson(CloudConfig::filePath());
    QCOMPARE(obj.size(), 3);
    QCOMPARE(obj.value("cloud_bind").toBool(), true);
    QCOMPARE(obj.value("user_name").toString(), QStringLiteral("maker@example.com"));
    QVERIFY(!kwqtest::readHostFile(CloudConfig::filePath()).contains("cl0ud"));

    CloudConfig back;
    QVERIFY(back.loadFile());
    QVERIFY(back.isCloudConfigValid());
    QVERIFY(back.isCloudBinded);
    QCOMPARE(back.userName, c.userName);
    QCOMPARE(back.password, c.password);

    const QByteArray old = kwqtest::readHostFile(CloudConfig::filePath());
    back.userName = QStringLiteral("someone-else-with-a-long-name");
    QVERIFY(!withTinyFileSizeLimit([&] { return back.saveFile(); }));
    QCOMPARE(kwqtest::readHostFile(CloudConfig::filePath()), old);

    QVERIFY(back.resetFile());
    CloudConfig cleared;
    QVERIFY(cleared.loadFile());
    QVERIFY(!cleared.isCloudBinded);
    QCOMPARE(cleared.userName, QString());
    QCOMPARE(cleared.password, QString());
}

void TestConfig::cloudBadInputs()
{
    CloudConfig c;
    QVERIFY(!c.loadFile());   // missing: nothing logged
    QVERIFY(!c.isCloudConfigValid());

    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), "{}"));
    QTest::ignoreMessage(QtDebugMsg, "[Config] cloud config is empty");
    QVERIFY(!c.loadFile());
    QVERIFY(!c.isCloudBinded);

    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), "[true]"));
    QTest::ignoreMessage(QtDebugMsg, "[Config] cloud config error 0");
    QVERIFY(!c.loadFile());

    // A password that is no cipher text of this key: empty, the rest loads.
    QJsonObject obj;
    obj.insert("cloud_bind", true);
    obj.insert("user_name", QStringLiteral("maker"));
    obj.insert("user_pass", foreignCipher(QStringLiteral("pw")));
    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), QJsonDocument(obj).toJson()));
    c.password = QStringLiteral("stale");
    QVERIFY(c.loadFile());
    QVERIFY(c.isCloudConfigValid());
    QVERIFY(c.isCloudBinded);
    QCOMPARE(c.userName, QStringLiteral("maker"));
    QCOMPARE(c.password, QString());

    // Wrong types fall back; absent keys keep the values.
    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), "{\"cloud_bind\": \"yes\"}"));
    QVERIFY(c.loadFile());
    QVERIFY(!c.isCloudBinded);
    QCOMPARE(c.userName, QStringLiteral("maker"));
}

// ---- all three ----

// A writer killed between creating its temporary and the rename leaves the
// temporary, with the secrets in it. The next load or save of that file
// removes it; a temporary a running writer still holds stays.
void TestConfig::staleTemporariesAreRemoved()
{
    const QStringList stale{".printer.cfg.tmp-Ab12Cd", ".wifi.xml.tmp-QWErty", ".cloud.cfg.tmp-000000"};
    // Files someone keeps beside them, and names that only look alike.
    const QStringList unrelated{"printer.cfg.backup", "wifi.xml.Ab12Cd", ".printer.cfg.tmp-Ab12C",
                                ".wifi.xml.tmp-Ab-2Cd", ".cloud.cfg.tmp-Ab12Cde", ".cloud.cfg.Ab12Cd"};
    auto writeAll = [](const QStringList &names) {
        for (const QString &name : names)
            QVERIFY(kwqtest::writeHostFile(configDir() + QLatin1Char('/') + name, "secret"));
    };
    writeAll(stale);
    writeAll(unrelated);
    const QString held = configDir() + QStringLiteral("/.printer.cfg.tmp-HeLd00");
    QVERIFY(kwqtest::writeHostFile(held, "in progress"));
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(heldFd >= 0 && ::flock(heldFd, LOCK_EX) == 0);

    // Loading removes them, whether or not the file itself is there.
    Config printer;
    printer.loadFile();
    WifiConfig wifi;
    wifi.loadFile();
    CloudConfig cloud;
    cloud.loadFile();
    QStringList expected = unrelated + QStringList{".printer.cfg.tmp-HeLd00"};
    expected.sort();
    QStringList left = strayFiles();
    left.sort();
    QCOMPARE(left, expected);

    // Saving does as well, once the writer has let go.
    writeAll(stale);
    ::close(heldFd);
    QVERIFY(printer.saveFile());
    QVERIFY(wifi.saveFile());
    QVERIFY(cloud.saveFile());
    expected = unrelated;
    expected.sort();
    left = strayFiles();
    left.sort();
    QCOMPARE(left, expected);
    for (const QString &name : unrelated)
        QVERIFY(QFile::remove(configDir() + QLatin1Char('/') + name));
}

KWQ_TEST_MAIN(TestConfig)
#include "tst_config.moc"
