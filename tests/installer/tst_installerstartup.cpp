// The installer's start-up rules, in process: the command line, the
// language from the printer configuration behind the provisioning merge's
// version guard, the language table, and the configuration store that
// gives the screen its layout.

#include "installer/config.h"
#include "installer/installerglobals.h"
#include "installer/installer.h"

#include "testroot.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

using namespace kwqinstaller;

namespace {

QString printerCfg()
{
    return applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME));
}

// Write the printer configuration; a null text removes it.
void setPrinterCfg(const QByteArray &text)
{
    QFile::remove(printerCfg());
    // Null and empty differ: an empty text that is not null would still write a file, one without
    // contents.
    if (!text.isNull())
        QVERIFY(kwqtest::writeHostFile(printerCfg(), text));
}

} // namespace

// The rows share one process and one configuration file on disk, so each test that depends on the
// file sets or removes it first instead of relying on what an earlier row left.
class TestInstallerStartup : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void language_data();
    void language();
    void languageTable_data();
    void languageTable();
    void mergeCopiesConvertsAndRemoves();
    void store_data();
    void store();
};

void TestInstallerStartup::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("languageGiven");
    QTest::addColumn<bool>("version");

    // The expected defaults come from the installer's own globals, so a changed default font does
    // not break the rows that give none.
    const QString font = fontName;
    const QString style = fontStyle;
    QTest::newRow("none") << QStringList{} << font << style << "en" << false << false;
    QTest::newRow("-font alone keeps the font") << QStringList{"-font"} << font << style << "en" << false << false;
    // "-lang" finds another option where its value should be and takes nothing, so the language
    // stays "en" and counts as not given. "-font" is then read as an option of its own and takes
    // "Serif".
    QTest::newRow("-lang -font value: the value is the font")
        << QStringList{"-lang", "-font", "Serif"} << "Serif" << style << "en" << false << false;
    QTest::newRow("-lang FR") << QStringList{"-lang", "FR"} << font << style << "FR" << true << false;
    // "stray" follows no option and "B" comes after "-font" has already taken "A", so both are
    // dropped. "  Bold " loses its outer spaces.
    QTest::newRow("values trimmed, a stray value ignored")
        << QStringList{"stray", "-style", "  Bold ", "-font", "A", "B"} << "A" << "Bold" << "en" << false << false;
    QTest::newRow("-version ends the reading")
        << QStringList{"-version", "-lang", "cn"} << font << style << "en" << false << true;
    // Only names the installer knows as options are refused as values. "-showinfo" is not one of
    // them, unlike "-font" in the row above, so it becomes the font name and showInfo stays false.
    QTest::newRow("-showinfo is a value here") << QStringList{"-font", "-showinfo"} << "-showinfo" << style << "en"
                                               << false << false;
}

void TestInstallerStartup::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, font);
    QFETCH(QString, style);
    QFETCH(QString, language);
    QFETCH(bool, languageGiven);
    QFETCH(bool, version);
    const kwqprogress::StartOptions o = installerOptions(args);
    QCOMPARE(o.fontName, font);
    QCOMPARE(o.fontStyle, style);
    QCOMPARE(o.language, language);
    QCOMPARE(o.languageGiven, languageGiven);
    QCOMPARE(o.versionAsked, version);
    QCOMPARE(o.showInfo, false);
}

void TestInstallerStartup::language_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("printerCfg");
    QTest::addColumn<QString>("language");

    QTest::newRow("version 1, Russian") << QStringList{} << QByteArray(R"({"version": 1, "language": "ru"})") << "ru";
    // Version 1 passes the guard and 0 does not, so a file's language counts from version 1 on. A
    // missing version key, two rows below, is refused like 0.
    QTest::newRow("version 0: the guard keeps English")
        << QStringList{} << QByteArray(R"({"version": 0, "language": "ru"})") << "en";
    // The file passes the guard, and its unusable value still replaces "en": the result is an
    // empty code, not English. The language table then treats the empty code like "en", with no
    // catalogue and number 0.
    QTest::newRow("a number as language gives no code")
        << QStringList{} << QByteArray(R"({"version": 2, "language": 5})") << "";
    QTest::newRow("no version key") << QStringList{} << QByteArray(R"({"language": "ru"})") << "en";
    QTest::newRow("not JSON") << QStringList{} << QByteArray("{language") << "en";
    QTest::newRow("no file") << QStringList{} << QByteArray() << "en";
    QTest::newRow("-lang wins, the file is not read")
        << QStringList{"-lang", "cn"} << QByteArray(R"({"version": 1, "language": "ru"})") << "cn";
}

void TestInstallerStartup::language()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, printerCfg);
    QFETCH(QString, language);
    // Written even for the "-lang" row, where the file says "ru": the answer "cn" shows that the
    // command line comes first.
    setPrinterCfg(printerCfg);
    QCOMPARE(installerLanguage(installerOptions(args)), language);
}

// Codes match whatever their case, and "FR" gives the catalogue name in small letters. A code
// outside the table falls back to the values of English, an empty catalogue and 0, and not to an
// error.
void TestInstallerStartup::languageTable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("language");
    QTest::newRow("cn") << "cn" << ":/translation/text_cn" << 1;
    QTest::newRow("en") << "en" << "" << 0;
    QTest::newRow("FR in capitals") << "FR" << ":/translation/text_fr" << 2;
    QTest::newRow("ru") << "ru" << ":/translation/text_ru" << 3;
    QTest::newRow("jp") << "jp" << ":/translation/text_jp" << 4;
    QTest::newRow("es is not offered") << "es" << "" << 0;
    QTest::newRow("empty") << "" << "" << 0;
}

void TestInstallerStartup::languageTable()
{
    QFETCH(QString, code);
    QFETCH(QString, catalogue);
    QFETCH(int, language);
    const kwqprogress::LanguageChoice c = kwqprogress::chooseLanguage(code);
    QCOMPARE(c.catalogue, catalogue);
    QCOMPARE(c.globalLanguage, language);
}

void TestInstallerStartup::mergeCopiesConvertsAndRemoves()
{
    // Version 3 is above the target's 1, so the merge goes ahead. Two values have the wrong type
    // on purpose: "yes" for a switch and 7 for a name.
    setPrinterCfg(R"({"version": 3, "developer_mode": "yes", "printer_type": "Kelvo3D Plover",
                      "printer_name": 7, "screen_portrait": true, "language": "fr", "other": 1})");
    // The serial number is absent from the file and "kept" is a key the merge does not handle,
    // which tells removal apart from leaving alone.
    QJsonObject target{{"version", 1}, {"printer_serial_number", "old"}, {"kept", true}};
    QVERIFY(TestDeveloperCfg(printerCfg(), target));
    // Wrong types turn into the empty value of the right one: "yes" becomes false and 7 becomes
    // "". The serial number missing from the file is removed, "other" is not taken over and "kept"
    // stays. The extra parentheses keep the macro from splitting the object at its commas.
    QCOMPARE(target, (QJsonObject{{"version", 3}, {"developer_mode", false}, {"printer_type", "Kelvo3D Plover"},
                                  {"printer_name", ""}, {"screen_portrait", true}, {"language", "fr"},
                                  {"kept", true}}));
    // The guard: a file not newer than the target changes nothing.
    const QJsonObject newer{{"version", 3}, {"language", "jp"}};
    QJsonObject same = newer;
    // Equal versions, 3 against 3, count as not newer: the call returns false and "jp" stays.
    QVERIFY(!TestDeveloperCfg(printerCfg(), same));
    QCOMPARE(same, newer);
    // Without the guard (the restore program's form) it always merges.
    QVERIFY(kwqprogress::mergeDeveloperConfig(printerCfg(), same, false));
    // The same file and target as before, so the switch from "jp" to "fr" comes from the third
    // argument alone.
    QCOMPARE(same.value("language").toString(), QStringLiteral("fr"));
}

// Loading succeeds for any JSON object, even one with a single known key, and what the object
// lacks keeps its default. An array or broken text counts as not loaded and leaves all the
// defaults.
void TestInstallerStartup::store_data()
{
    QTest::addColumn<QByteArray>("printerCfg");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("name");

    QTest::newRow("no file") << QByteArray() << false << false << 7 << "1234567890" << "Kelvo3D";
    QTest::newRow("only screen_portrait") << QByteArray(R"({"screen_portrait": true})") << true << true << 7
                                          << "1234567890" << "Kelvo3D";
    QTest::newRow("a JSON array") << QByteArray("[1, 2]") << false << false << 7 << "1234567890" << "Kelvo3D";
    QTest::newRow("not JSON") << QByteArray("screen_portrait: true") << false << false << 7 << "1234567890"
                              << "Kelvo3D";
    // A missing printer type keeps the default 7, but an unknown one gives 0. The text "yes" is no
    // switch value, so portrait stays false.
    QTest::newRow("unknown printer type, other keys ignored")
        << QByteArray(R"({"printer_type": "Kelvo3D Heron", "printer_serial_number": "42", "printer_name": "Mine",
                         "ssh_pass": "x", "screen_portrait": "yes"})")
        << true << false << 0 << "42" << "Mine";
}

void TestInstallerStartup::store()
{
    QFETCH(QByteArray, printerCfg);
    QFETCH(bool, loaded);
    QFETCH(bool, portrait);
    QFETCH(int, type);
    QFETCH(QString, serial);
    QFETCH(QString, name);
    setPrinterCfg(printerCfg);
    // A new store for each row, so the values compared are the defaults plus this row's file and
    // nothing from the row before.
    Config cfg;
    QCOMPARE(cfg.loadFile(), loaded);
    QCOMPARE(cfg.isScreenPortrait, portrait);
    QCOMPARE(int(cfg.printerType), type);
    QCOMPARE(cfg.printerSerialNo, serial);
    QCOMPARE(cfg.printerName, name);
    QCOMPARE(cfg.isDeveloperMode, false);
}

KWQ_TEST_MAIN(TestInstallerStartup)
#include "tst_installerstartup.moc"
