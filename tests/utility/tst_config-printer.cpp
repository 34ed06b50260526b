// The configuration file tests (configtest.h): printer.cfg, its defaults,
// every key, bad files, conversions, passwords, the reset and the file's
// mode and replacement.

#include "configtest.h"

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

using namespace configtest;

namespace {

// Give every stored member of c a value other than its default.
void fillNonDefaults(Config &c)
{
    // Each value here has to differ from the default, because a setting that a save or load drops
    // would otherwise still compare equal. A new stored member needs a line here, and its JSON key
    // needs a row in the table of everyKeyRoundTrips.
    c.version = 3;
    c.printerName = QStringLiteral("Shop \"A\" – 3");
    // This model is the default of neither build (those are KELVO3D_Finch and KELVO3D_Plover), so
    // the value counts as changed whichever build is set. The serial number below likewise differs
    // from both builds' defaults.
    c.printerType = KELVO3D_Petrel;
    c.printerSerialNo = QStringLiteral("10081550777");
    // The default follows the build set through setPortraitBuild, so the value is flipped rather
    // than fixed: a default build gets true, a portrait build gets false.
    c.isScreenPortrait = !c.isScreenPortrait;
    c.language = QStringLiteral("cn");
    c.isAutoDHCP = false;
    c.portName = QStringLiteral("ttyACM1");
    c.baudRate = 115200;
    c.extruderCount = 1;
    c.timeZoneTZ = QStringLiteral("America/New_York");
    c.supportAddress = QStringLiteral("help@example.org");
    c.useEmergencyStop = true;
    c.useMonitorTask = true;
    c.sshPassword = QStringLiteral("s3cret-ssh");
    c.screenLockPassword = QStringLiteral("1234");
    c.clearInfoAfterCompleted = true;
    c.preHeatAfterRecoveryTemperature = 180;
    c.coolDownAfterLoadUnload = false;
    c.firstSetupFirmStepsPerUnit = false;
    // 81.5 and 79.25 are exact in binary, while 400.1 and 93.3 are not. The mix lets the round
    // trip show that a rounded float also comes back as the same float.
    c.firmStepX = 81.5f;
    c.firmStepY = 79.25f;
    c.firmStepZ = 400.1f;
    c.firmStepE = 93.3f;
    // The two array slots get different numbers below, such as 20.1 and 21.2 for P, so a key that
    // reads or writes the wrong slot shows up in the table checks.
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

// One row per JSON key. It ties the value expected in the saved file to a check on a second object
// loaded from that file, so a fault in writing can be told from a fault in reading.
struct KeyCase
{
    // Also used as the failure message of QVERIFY2, so a failing row names its own key.
    const char *key;
    QJsonValue written;                          // null: checked separately
    std::function<bool(const Config &)> loaded;  // the member came back
};

} // namespace

// ---- printer.cfg ----

void TestConfig::defaultsOfBothBuilds_data()
{
    // The enum travels as an int and is cast back where the display name is needed. The two builds
    // differ in model, serial number and screen orientation; the other defaults checked are
    // shared.
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("serial");
    QTest::newRow("default build") << false << int(KELVO3D_Finch) << "10091550001";
    QTest::newRow("portrait build") << true << int(KELVO3D_Plover) << "10081550001";
}

// Runs once per build: it checks a fresh object's members first, then saves that object and looks
// at how the model and the floats appear in the file.
void TestConfig::defaultsOfBothBuilds()
{
    QFETCH(bool, portrait);
    QFETCH(int, type);
    QFETCH(QString, serial);
    // The build is a static setting, and the defaults compared here depend on it, so it must be
    // set before the object is constructed.
    Config::setPortraitBuild(portrait);
    Config c;
    QCOMPARE(int(c.printerType), type);
    QCOMPARE(c.printerSerialNo, serial);
    QCOMPARE(c.isScreenPortrait, portrait);
    // Defaults alone do not count as a valid configuration. everyKeyRoundTrips sees this turn true
    // after a successful load.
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
    // The model is stored as text, not as its enum number, so the file is compared with the name
    // from getMachineTypeString.
    const QJsonObject obj = readJson(printerFile());
    QCOMPARE(obj.value("printer_type").toString(), getMachineTypeString(GlobalPrinterType(type)));
    // Floats are widened to double when written.
    QVERIFY(kwqtest::readHostFile(printerFile()).contains("14.489999771118164"));
}

// Saves an object full of non-default values, compares the file key by key, then loads it into a
// second object and checks each member there.
void TestConfig::everyKeyRoundTrips()
{
    // The table expects screen_portrait to be true and fillNonDefaults flips the default, so this
    // test relies on the default build being in force when the object is constructed.
    Config saved;
    fillNonDefaults(saved);
    // This is an expectation as well as a filter: Qt Test fails the function if the announced
    // message never arrives. It has to be registered before the call that prints it.
    QTest::ignoreMessage(QtDebugMsg, "[Config] save config file");
    QVERIFY(saved.saveFile());

    // Floats are expected as double(81.5f) and the like, because the file holds the widened float.
    // For 400.1f that is not the same number as the double 400.1, so a plain double literal would
    // fail.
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
        {"support_address", QStringLiteral("help@example.org"),
         [](const Config &c) { return c.supportAddress == QStringLiteral("help@example.org"); }},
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
    // Both counts are needed. The file has 43 keys, the table has 43 distinct rows and each row is
    // found in the file, so the file holds no key that the table does not cover. A new key means
    // raising both numbers.
    QCOMPARE(obj.size(), 43);
    QCOMPARE(table.size(), 43);
    for (const KeyCase &row : table) {
        const QJsonValue v = obj.value(QLatin1String(row.key));
        // A missing key yields an undefined value, which is different from null. For the two
        // password rows, whose expected value is null, this is the only check made on the file in
        // this loop.
        QVERIFY2(!v.isUndefined(), row.key);
        if (!row.written.isNull())
            QVERIFY2(v == row.written, row.key);
    }
    // Passwords are stored as cipher text, never as given.
    QVERIFY(obj.value("ssh_pass").isString());
    // The raw bytes are searched instead of the parsed value, so the password would be found under
    // whatever key it was written.
    QVERIFY(!kwqtest::readHostFile(printerFile()).contains("s3cret-ssh"));

    // A fresh object starts from the defaults, so the non-default values checked below can only
    // have come from the file.
    Config loaded;
    QVERIFY(loaded.loadFile());
    QVERIFY(loaded.isPrintCfgValid());
    for (const KeyCase &row : table)
        QVERIFY2(row.loaded(loaded), row.key);
    // Members the file does not hold keep their defaults.
    QCOMPARE(loaded.cameraDevicePath, QStringLiteral("/dev/video0"));
    QVERIFY(!loaded.isFactoryMode);
}

// Each row is content that loadFile must refuse, with the exact message it logs. An empty object
// is well-formed JSON but still counts as a failed load, with a message of its own. The array is
// well-formed too and is reported with the number 0.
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
    // Set before the load so that the test can tell untouched members from members put back to
    // their defaults: a refused file must do neither to this name.
    c.printerName = QStringLiteral("kept");
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QVERIFY(!c.loadFile());
    // The object was not valid before the call, so this shows that a refused file does not mark it
    // valid.
    QVERIFY(!c.isPrintCfgValid());
    QCOMPARE(c.printerName, QStringLiteral("kept"));
    QCOMPARE(c.screenBrightness, 6);
    QCOMPARE(c.extruderCount, 2);
    // The bad file is left as it was for the start-up to deal with.
    QCOMPARE(kwqtest::readHostFile(printerFile()), content);
}

// Each row is a file with a single key. The last two columns name the member it should affect and
// the value expected there after a load that succeeds.
void TestConfig::valuesAreConvertedAndClamped_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");
    // An out-of-range brightness becomes the default 6 and is not moved to the nearest bound: 9
    // and -1 both give 6. The value 0 is in range and stays 0.
    QTest::newRow("brightness 9") << QByteArray("{\"screen_brightness\": 9}") << "brightness" << QVariant(6);
    QTest::newRow("brightness -1") << QByteArray("{\"screen_brightness\": -1}") << "brightness" << QVariant(6);
    QTest::newRow("brightness 0") << QByteArray("{\"screen_brightness\": 0}") << "brightness" << QVariant(0);
    // An extruder index outside 0 and 1 falls back to 0, so both 2 and -1 select the first
    // extruder.
    QTest::newRow("autotune extruder 2") << QByteArray("{\"firmware_autotune_extruder\": 2}") << "tune" << QVariant(0);
    QTest::newRow("autotune extruder -1") << QByteArray("{\"firmware_autotune_extruder\": -1}") << "tune" << QVariant(0);
    QTest::newRow("autotune extruder 1") << QByteArray("{\"firmware_autotune_extruder\": 1}") << "tune" << QVariant(1);
    QTest::newRow("unknown model") << QByteArray("{\"printer_type\": \"Kelvo3D Unknown\"}") << "type" << QVariant(0);
    // Model names are matched with regard to case, so a known name in lower case counts as unknown
    // and gives type 0.
    QTest::newRow("model in other case") << QByteArray("{\"printer_type\": \"kelvo3d finch\"}") << "type" << QVariant(0);
    QTest::newRow("model not a string") << QByteArray("{\"printer_type\": 7}") << "type" << QVariant(0);
    QTest::newRow("known model") << QByteArray("{\"printer_type\": \"Tessaly Gannet\"}") << "type" << QVariant(4);
    // A value of the wrong JSON type does not leave the default in place. It becomes the empty
    // value of the member's type: 0 here although the default is 2, false for the flag, an empty
    // string for the name and 0.0 for the step value.
    QTest::newRow("number as text") << QByteArray("{\"extruder_count\": \"2\"}") << "extruders" << QVariant(0);
    QTest::newRow("bool as number") << QByteArray("{\"auto_dhcp\": 1}") << "dhcp" << QVariant(false);
    QTest::newRow("text as number") << QByteArray("{\"printer_name\": 5}") << "name" << QVariant(QString());
    QTest::newRow("float as text") << QByteArray("{\"firmware_steps_per_unit_x\": \"80\"}") << "stepx" << QVariant(0.0f);
    // JSON has a single number type, so a value written without a decimal point is accepted for a
    // float member.
    QTest::newRow("float from integer") << QByteArray("{\"firmware_steps_per_unit_x\": 100}") << "stepx" << QVariant(100.0f);
}

// Loads the one-key file, picks the member that the row names and compares it, then checks that a
// sample of the other members kept their defaults.
void TestConfig::valuesAreConvertedAndClamped()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    QVERIFY(kwqtest::writeHostFile(printerFile(), json));
    Config c;
    QVERIFY(c.loadFile());
    QVariant actual;
    // A new member name in the data table needs a branch here. Without one, actual stays an
    // invalid QVariant and the comparison below fails.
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
    // The member under test may rightly differ from its default, so its own check is skipped.
    if (member != "name")
        QCOMPARE(c.printerName, defaults.printerName);
    if (member != "brightness")
        QCOMPARE(c.screenBrightness, defaults.screenBrightness);
    if (member != "type")
        QCOMPARE(c.printerType, defaults.printerType);
    // No row names this member or the password below, so both are checked without a condition.
    QCOMPARE(c.firmPID_D[0], defaults.firmPID_D[0]);
    QCOMPARE(c.sshPassword, QString());

    // An unknown model is written back under the unknown model's name.
    if (member == "type" && expected.toInt() == 0) {
        QVERIFY(c.saveFile());
        // Text that was not recognised is not preserved by a save: a file that said "kelvo3d
        // finch" or 7 says "Kelvo3D Unknown" afterwards.
        QCOMPARE(readJson(printerFile()).value("printer_type").toString(), QStringLiteral("Kelvo3D Unknown"));
    }
}

// Covers the empty password, then two unreadable values, one per password key. In both parts the
// loading object starts with a stale password, to prove that the load overwrites it.
void TestConfig::passwordsAreCipherText()
{
    Config c;
    QVERIFY(c.saveFile());
    // An empty password is stored as the cipher text of the empty text.
    const QString emptyCipher = readJson(printerFile()).value("lock_pass").toString();
    // An empty password still gives eight characters in the file, so a filled lock_pass does not
    // mean that a password has been set.
    QCOMPARE(emptyCipher.size(), 8);
    QVERIFY(emptyCipher.endsWith('='));
    Config back;
    // The default is already empty, so without this value the check after the load would pass even
    // if the key were ignored.
    back.screenLockPassword = QStringLiteral("stale");
    QVERIFY(back.loadFile());
    QCOMPARE(back.screenLockPassword, QString());

    // Text that is no cipher text of this key: empty password, load succeeds.
    QJsonObject obj = readJson(printerFile());
    obj.insert("ssh_pass", foreignCipher(QStringLiteral("other-key")));
    obj.insert("lock_pass", QStringLiteral("plain-text!"));
    // Changed along with the passwords so that the last check can show the rest of the file is
    // still read when both passwords are unreadable.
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

// Fills every stored member and the unstored ones with non-default values, resets with the keep
// flag, and checks each member against either its old value or its default. A last full reset
// shows the difference between the two modes.
void TestConfig::resetReservedKeepsExactlyTheKeptKeys()
{
    // Set first because the build decides the defaults. Here they are KELVO3D_Plover, serial
    // 10081550001 and portrait true, while the filled object holds KELVO3D_Petrel, 10081550777 and
    // portrait false, so kept and reset values cannot be confused.
    Config::setPortraitBuild(true);
    Config c;
    fillNonDefaults(c);
    // The members from here to printerCfgValid have no key in printer.cfg, so fillNonDefaults
    // leaves them alone. They are set by hand because the reset has to deal with them too.
    c.isFactoryMode = true;
    c.isDeveloperMode = true;
    c.timeZoneShowStr = QStringLiteral("New York, America");
    c.isCameraAutoConnect = true;
    c.isCameraTimeLapse = true;
    c.cameraTimelapseInterval = 30;
    c.cameraDevicePath = QStringLiteral("/dev/video2");
    c.printerCfgValid = true;
    // reset changes the object in place, so the values to be kept are copied first.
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
    // Members compared with d follow whatever the default is. Those compared with a literal also
    // pin the default itself, so changing such a default means changing this test.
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
        // The filled slots differed, for example 20.1 and 21.2 for P. Both must return to the same
        // defaults, which catches a reset that handles only one extruder.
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
    // Finding 10081550777 and not the portrait default 10081550001 shows that resetFile did not
    // fall back to a full reset before writing.
    QCOMPARE(readJson(printerFile()).value("printer_serial_number").toString(), QStringLiteral("10081550777"));
    c.reset(false);
    // Without the keep flag the identity is lost as well: serial number and model return to the
    // defaults of the portrait build chosen at the top, and factory mode is switched off.
    QCOMPARE(c.printerSerialNo, QStringLiteral("10081550001"));
    QCOMPARE(c.printerType, KELVO3D_Plover);
    QCOMPARE(c.isFactoryMode, false);
}

// Checks the file's mode after replacing an old file and after creating a new one, then two saves
// that must fail: one that breaks off while writing and one whose target cannot be replaced.
void TestConfig::printerFileIsOwnerOnlyAndReplacedAtomically()
{
    // An old file readable by everybody becomes owner-only on the next save.
    QVERIFY(kwqtest::writeHostFile(printerFile(), "{\"printer_name\": \"old\"}"));
    // These flags add up to mode 0644. The save must end at 0600 and not carry over the mode of
    // the file it replaces.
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
    // The new name makes the attempted content differ from the old file, so the byte comparison
    // below would notice even a partly written save.
    c.printerName = QStringLiteral("never written");
    QVERIFY(!withTinyFileSizeLimit([&] { return c.saveFile(); }));
    QCOMPARE(kwqtest::readHostFile(printerFile()), old);
    // The failed save must also clean up after itself and leave no temporary file in the
    // configuration folder.
    QCOMPARE(strayFiles(), QStringList());
    // A failed save does not roll back the object: memory keeps the new name while the file keeps
    // the old one, so the caller can try again.
    QCOMPARE(c.printerName, QStringLiteral("never written"));
    Config back;
    QVERIFY(back.loadFile());
    // The old file came from a default object, so the name on disk is the default, not the "old"
    // of the first file, which the first save had already replaced.
    QCOMPARE(back.printerName, QStringLiteral("Kelvo3D"));

    // Something in the way that cannot be replaced: false, it stays.
    QVERIFY(QFile::remove(printerFile()));
    // A folder under the file's own name serves as the obstacle, because a file cannot be renamed
    // over a folder.
    QVERIFY(QDir().mkdir(printerFile()));
    // Both results are stored and the folder is removed before anything is verified. A failing
    // QVERIFY returns from the function at once and would leave the folder in the way of later
    // tests.
    const bool saved = c.saveFile();
    const bool stillThere = QFileInfo(printerFile()).isDir();
    // rmdir removes only an empty folder, so its success also shows that the save put nothing
    // inside.
    QVERIFY(QDir().rmdir(printerFile()));
    QVERIFY(!saved);
    QVERIFY(stillThere);
    QCOMPARE(strayFiles(), QStringList());
}

