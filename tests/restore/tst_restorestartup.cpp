// The restore program's start-up and hand-back, in process: the command
// line with "-showinfo", the printer configuration merged without the
// installer's version guard for the language and the orientation, and the
// user interface build started when the screen closes.

#include "restore/restoreglobals.h"
#include "restore/mainwindow.h"
#include "restore/restore.h"

#include "progressframe/progressframe.h"
#include "testroot.h"

#include "kwqplatform.h"

#include <QFile>
#include <QTest>

namespace {

QString printerCfg()
{
    return applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME));
}

QString uiProgram(bool portrait)
{
    return QString::fromLatin1(DEFAULT_APPLICATION_PATH) + (portrait ? "/KWQUI_portrait" : "/KWQUI");
}

} // namespace

class TestRestoreStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void options_data();
    void options();
    void startupAndHandBack_data();
    void startupAndHandBack();
};

// With every progress time at an hour (3,600,000 ms), no timer step comes due while a row runs,
// and the window closes only when the test says so. Both builds are installed as fakes, so that
// starting the wrong one is recorded as well.
void TestRestoreStartup::initTestCase()
{
    const int hour = 3600 * 1000;
    kwqprogress::setProgressTiming({hour, hour, hour, hour});
    for (bool portrait : {false, true})
        kwqtest::installFakeTool(uiProgram(portrait));
}

void TestRestoreStartup::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("showInfo");
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("version");
    // The switch stands where the value of -font is expected. It has to be taken out before the
    // options are paired with their values, or the font would be "-showinfo" and "Serif" would be
    // left over.
    QTest::newRow("-showinfo is never a value") << QStringList{"-font", "-showinfo", "Serif"} << true << "Serif"
                                                << false;
    // The font stays at its default here: what follows -version is no longer read.
    QTest::newRow("-showinfo before -version") << QStringList{"-showinfo", "-version", "-font", "x"} << true
                                               << fontName << true;
    QTest::newRow("none") << QStringList{} << false << fontName << false;
}

void TestRestoreStartup::options()
{
    QFETCH(QStringList, args);
    QFETCH(bool, showInfo);
    QFETCH(QString, font);
    QFETCH(bool, version);
    const kwqprogress::StartOptions o = kwqrestore::restoreOptions(args);
    QCOMPARE(o.showInfo, showInfo);
    QCOMPARE(o.fontName, font);
    QCOMPARE(o.versionAsked, version);
}

// A null printerCfg means that the row runs without a configuration file, which gives "en" and the
// rotated build.
void TestRestoreStartup::startupAndHandBack_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("printerCfg");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QStringList>("handBack"); // the started program's arguments

    const QByteArray portraitCfg = R"({"version": 1, "screen_portrait": true, "language": "ru"})";
    QTest::newRow("portrait") << QStringList{} << portraitCfg << "ru" << true
                              << QStringList{"-platform", "offscreen", "-force"};
    QTest::newRow("portrait, -showinfo") << QStringList{"-showinfo"} << portraitCfg << "ru" << true
                                         << QStringList{"-platform", "offscreen", "-force", "-showinfo"};
    QTest::newRow("rotated") << QStringList{} << QByteArray(R"({"version": 1, "screen_portrait": false})") << "en"
                             << false << QStringList{"-platform", "offscreen", "-force"};
    QTest::newRow("rotated, -showinfo") << QStringList{"-showinfo"} << QByteArray() << "en" << false
                                        << QStringList{"-platform", "offscreen", "-force", "-showinfo"};
    // -lang passes over the whole file, not just its language: the portrait setting in portraitCfg
    // has no effect either, so the rotated build is started.
    QTest::newRow("-lang skips the configuration") << QStringList{"-lang", "jp"} << portraitCfg << "jp" << false
                                                   << QStringList{"-platform", "offscreen", "-force"};
    // What counts is that the key "version" is there, not its value: without it the file is
    // ignored, while the next row is merged with version 0.
    QTest::newRow("no \"version\": not merged") << QStringList{} << QByteArray(R"({"screen_portrait": true})")
                                                << "en" << false << QStringList{"-platform", "offscreen", "-force"};
    QTest::newRow("\"version\" 0 is merged all the same")
        << QStringList{} << QByteArray(R"({"version": 0, "screen_portrait": true, "language": "fr"})") << "fr" << true
        << QStringList{"-platform", "offscreen", "-force"};
}

void TestRestoreStartup::startupAndHandBack()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, printerCfg);
    QFETCH(QString, language);
    QFETCH(bool, portrait);
    QFETCH(QStringList, handBack);

    // The fetched local printerCfg hides the function of the same name, hence the leading colons.
    QFile::remove(::printerCfg());
    if (!printerCfg.isNull())
        QVERIFY(kwqtest::writeHostFile(::printerCfg(), printerCfg));
    for (bool p : {false, true})
        kwqtest::clearToolCalls(uiProgram(p));
    // This global outlives a row. It is put back to false so that a portrait result can come only
    // from the configuration of the current row.
    kwqrestore::isScreenPortrait = false;
    const kwqprogress::StartOptions options = kwqrestore::restoreOptions(args);
    // The window takes no options, so the hand-back learns of -showinfo through this global; it
    // must be set before onClose.
    showDebugMsg = options.showInfo;

    QCOMPARE(kwqrestore::applyPrinterConfig(options), language);
    QCOMPARE(kwqrestore::isScreenPortrait, portrait);

    kwqrestore::MainWindow window;
    window.show();
    window.onClose();
    QVERIFY(!window.isVisible());
    // The started program is a process of its own and records its call a little later, so the
    // comparison is retried. Only after that does the empty record of the other build mean
    // something.
    QTRY_COMPARE(kwqtest::toolCalls(uiProgram(portrait)), QList<QStringList>{handBack});
    QVERIFY(kwqtest::toolCalls(uiProgram(!portrait)).isEmpty());
    showDebugMsg = false;
}

KWQ_TEST_GUI_MAIN(TestRestoreStartup)
#include "tst_restorestartup.moc"
