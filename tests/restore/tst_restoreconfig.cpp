// The restore program's printer configuration store: what it loads, what
// reset keeps, what it writes (the system store's keys without the firmware
// ones, the passwords enciphered with the shared key).

#include "restore/config.h"
#include "restore/restoreglobals.h"

#include "logcapture.h"
#include "testroot.h"
#include "utility/config.h"
#include "utility/simplecrypt.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QString file()
{
    return kwqrestore::Config::filePath();
}

// The old file goes first, so a null array leaves no file at all: the "missing" row passes
// QByteArray(), which is null, while "{}" is written as it stands. A failed QVERIFY in here
// returns from this helper only; the test is marked failed, but its caller goes on.
void setFile(const QByteArray &text)
{
    QFile::remove(file());
    if (!text.isNull())
        QVERIFY(kwqtest::writeHostFile(file(), text));
}

// Reads the disk again on each call. A missing or unparsable file gives an empty object, so
// lookups return defaults instead of stopping the test.
QJsonObject written()
{
    return QJsonDocument::fromJson(kwqtest::readHostFile(file())).object();
}

} // namespace

class TestRestoreConfig : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void onlyTheSerialNumber();
    void firmwareKeysAreDropped();
    void resetKeepsTheIdentityOnly();
};

// Brightness and type are expected after a refused load too: the object must then still hold its
// defaults, 6 and 5. An empty message means that no line at all may be logged.
void TestRestoreConfig::load_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("type");

    QTest::newRow("missing") << QByteArray() << false << QString() << 6 << 5;
    // [1] is sound JSON, but its root is no object, so it is refused with the number 0; the text
    // cut off after the colon gives 1.
    QTest::newRow("a JSON array") << QByteArray("[1]") << false << "[Config] printer config error 0" << 6 << 5;
    QTest::newRow("not JSON") << QByteArray("{\"a\":") << false << "[Config] printer config error 1" << 6 << 5;
    QTest::newRow("empty object") << QByteArray("{}") << false << "[Config] printer config is empty" << 6 << 5;
    // A brightness out of range does not fail the load: 9 and -1 both end as 6, while 3 is taken
    // over.
    QTest::newRow("brightness 9") << QByteArray(R"({"screen_brightness": 9})") << true << QString() << 6 << 5;
    QTest::newRow("brightness -1") << QByteArray(R"({"screen_brightness": -1})") << true << QString() << 6 << 5;
    QTest::newRow("brightness 3") << QByteArray(R"({"screen_brightness": 3})") << true << QString() << 3 << 5;
    // A name that matches no printer gives type 0, unlike an absent key, which leaves the default
    // 5 as in the brightness rows.
    QTest::newRow("unknown printer type") << QByteArray(R"({"printer_type": "Someone Else"})") << true << QString()
                                          << 6 << 0;
}

void TestRestoreConfig::load()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(int, brightness);
    QFETCH(int, type);
    setFile(text);
    LogCapture log;
    kwqrestore::Config c;
    QCOMPARE(c.loadFile(), ok);
    QCOMPARE(c.isPrintCfgValid(), ok);
    QCOMPARE(log.lines(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(c.screenBrightness, brightness);
    QCOMPARE(int(c.printerType), type);
    // Saving shows that the corrected value goes to the file: in the row that reads 9, the file
    // then holds 6.
    if (ok) {
        QVERIFY(c.saveFile());
        QCOMPARE(written().value("printer_type").toString(), getMachineTypeString(GlobalPrinterType(type)));
        QCOMPARE(written().value("screen_brightness").toInt(), brightness);
    }
}

// A file with a single key is enough for the load to succeed. The reset keeps that serial number
// and fills in the other keys with factory values.
void TestRestoreConfig::onlyTheSerialNumber()
{
    setFile(R"({"printer_serial_number": "10081559999"})");
    kwqrestore::Config c;
    QVERIFY(c.loadFile());
    QVERIFY(c.resetFile());
    const QJsonObject o = written();
    QCOMPARE(o.value("printer_serial_number").toString(), QStringLiteral("10081559999"));
    QCOMPARE(o.value("version").toInt(), 1);
    QCOMPARE(o.value("printer_type").toString(), QStringLiteral("Kelvo3D Plover"));
    QCOMPARE(o.value("screen_portrait").toBool(), true);
    QCOMPARE(o.value("language").toString(), QStringLiteral("en"));
    QCOMPARE(o.value("extruder_count").toInt(), 2);
    QCOMPARE(o.value("printer_name").toString(), QStringLiteral("Kelvo3D"));
    QCOMPARE(o.value("serial_baudrate").toInt(), 230400);
    QCOMPARE(o.value("enable_dashboard").toBool(), true);
    QVERIFY(!o.contains("enable_ueip"));
}

void TestRestoreConfig::firmwareKeysAreDropped()
{
    // As the user interface writes it.
    ::Config ui;
    ui.firmStepX = 100;
    ui.screenLockPassword = QStringLiteral("2468");
    QVERIFY(ui.saveFile());
    QVERIFY(written().contains("firmware_steps_per_unit_x"));
    kwqrestore::Config c;
    QVERIFY(c.loadFile());
    QCOMPARE(c.screenLockPassword, QStringLiteral("2468"));
    QVERIFY(c.resetFile());
    const QJsonObject o = written();
    QCOMPARE(o.size(), 24);
    for (const QString &key : o.keys())
        QVERIFY2(!key.startsWith("firmware_") && key != "cool_down_after_loadunload", qPrintable(key));
    SimpleCrypt crypt(passwordKey());
    QCOMPARE(crypt.decryptToString(o.value("lock_pass").toString()), QString());
    QVERIFY(!o.value("lock_pass").toString().isEmpty());
    // The user interface reads it back, with its own firmware defaults.
    ::Config back;
    QVERIFY(back.loadFile());
    // The 100 saved at the top went with its dropped key, so the load leaves 80. The f suffix
    // makes both sides float, as QCOMPARE wants equal types.
    QCOMPARE(back.firmStepX, 80.0f);
    QCOMPARE(back.printerSerialNo, ui.printerSerialNo);
}

// The values set first differ from the factory ones, such as version 7 against 1, so a kept field
// cannot be mistaken for a reset one.
void TestRestoreConfig::resetKeepsTheIdentityOnly()
{
    kwqrestore::Config c;
    c.version = 7;
    c.printerSerialNo = QStringLiteral("x");
    c.language = QStringLiteral("jp");
    c.isScreenPortrait = false;
    c.extruderCount = 1;
    c.printerType = KELVO3D_Finch;
    c.isFactoryMode = true;
    c.printerName = QStringLiteral("Mine");
    c.sshPassword = QStringLiteral("pw");
    c.reset(true);
    QCOMPARE(c.version, 7);
    QCOMPARE(c.printerSerialNo, QStringLiteral("x"));
    QCOMPARE(c.language, QStringLiteral("jp"));
    QCOMPARE(c.isScreenPortrait, false);
    QCOMPARE(c.extruderCount, 1);
    QCOMPARE(c.printerType, KELVO3D_Finch);
    QCOMPARE(c.isFactoryMode, true);
    QCOMPARE(c.printerName, QStringLiteral("Kelvo3D"));
    QCOMPARE(c.sshPassword, QString());
    // The same object is reset again, and what the call with true kept is now given up: version
    // goes from 7 to 1, the type from KELVO3D_Finch to KELVO3D_Plover.
    c.reset(false);
    QCOMPARE(c.version, 1);
    QCOMPARE(c.printerSerialNo, QStringLiteral("10081550001"));
    QCOMPARE(c.isScreenPortrait, true);
    QCOMPARE(c.printerType, KELVO3D_Plover);
    QCOMPARE(c.isFactoryMode, false);
}

KWQ_TEST_MAIN(TestRestoreConfig)
#include "tst_restoreconfig.moc"
