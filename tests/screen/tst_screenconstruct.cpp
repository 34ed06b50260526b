// Construction of the screen object: the state it starts with in both
// builds, the files it reads (the hand-added networks, the link's filament
// counters, its own print counts), the types its queued signals carry, and
// the signal and slot signatures other objects connect to by name.

#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"

#include "linkinspector.h"
#include "print/serialmanagertask.h"
#include "testroot.h"
#include "utility/config.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

using namespace kwqscreen;


// Holds the test bodies as static functions; the slots of TestScreenConstruct at the end of the
// file forward to them one by one. Qt Test runs private slots of the test object and does not see
// these functions, so a new test needs its declaration and body here and a slot there. QFETCH
// works in them because it reads the current row of the slot that is running.
struct ConstructTests
{
    static PaintWidget &s(ScreenFixture &fx) { return fx.screen(); }
    static QBasicTimer &timer(PaintWidget &s, ScreenTimer t) { return PaintWidgetInspector::timer(s, t); }

    static void freshScreenShowsTheSplash();
    static void startShowsTheBareHomePage();
    static void colourTestSteps();
    static void fonts();
    static void configuredValues();
    static void printStateQuery_data();
    static void printStateQuery();
    static void customNetworksFromWifiXml();
    static void filamentCountersFromTheLinksFile();
    static void printCounts_data();
    static void printCounts();
    static void printCountsSavedSorted();
    static void factoryModeUsesTestFiles();
    static void printCountsSaveIsWholeForReaders();
    static void failedSaveKeepsOldFile();
    static void metaTypesRegistered();
    static void signalsInTableOrder();
    static void slotsResolveByName();
};
using Screen = ConstructTests;
using Tests = Screen;

namespace {

// Leaves every setting but the build at the fixture's default, so a test run for both builds
// differs between its rows in that one value.
ScreenSetup setupOf(UiBuild build)
{
    ScreenSetup s;
    s.build = build;
    return s;
}

// Shared data function of the tests that run once per build. The column name must stay "build",
// since QFETCH(UiBuild, build) looks it up by that text, and the column has to be added before the
// first row.
void addBuilds()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b;
}

// A file that cannot be opened, is malformed or holds something other than an object gives an
// empty object. A caller's value("...").toInt() is then 0, so a missing file shows up as a failed
// comparison with the expected count rather than as a crash.
QJsonObject readJson(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Run call with writes limited to a few bytes per file, so that a save
// fails part-way as on a full medium.
void withTinyFileSizeLimit(const std::function<void()> &call)
{
    // The limit holds for the whole process and for any regular file it writes, a test log
    // redirected to a file included. So call should do the save and nothing else, and checks
    // belong after the limit is lifted.
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Copying the old limits keeps the hard limit as it was. Only the soft one drops to 16 bytes,
    // and a process may raise its soft limit again without privileges, which the restore after the
    // call depends on.
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored, the
    // write fails with an error instead, which is what the save has to cope with. The signal is
    // ignored before the limit drops and its old handling returns after the limit is lifted, so
    // there is no moment at which a write could end the test run.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    call();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
}

} // namespace



namespace {

// What a desktop client is told of the screen's state.
HomeInfo homeInfoOf(PaintWidget &s)
{
    // If the screen sends no answer during the request, this default-constructed value is
    // returned, so the callers' checks also depend on the reply arriving before
    // on_request_homeinfo() returns.
    HomeInfo answer;
    // The lambda has no receiver object, so it runs directly inside the emission and fills answer
    // before the request returns. It drops the first signal argument, so the 1 and 2 passed below
    // are merely some values to ask with.
    const QMetaObject::Connection c =
        QObject::connect(&s, &PaintWidget::response_homeinfo, [&answer](qintptr, HomeInfo info) { answer = info; });
    s.on_request_homeinfo(1, 2);
    // The lambda holds a reference to the local answer. Left connected, a later response from the
    // same screen would write to a variable that no longer exists, and homeInfoOf() may be called
    // more than once on one screen.
    QObject::disconnect(c);
    return answer;
}

// Whether a frame lays a translucent layer over the whole canvas, as every
// panel and message box does.
bool drawsALayerOver(ScreenFixture &fx)
{
    // The frame is recorded as a list of fills instead of pixels, because a translucent layer
    // blended into an image can no longer be told from an ordinary colour.
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    // Both conditions are needed: an opaque page background also covers the canvas but has alpha
    // 255, and a translucent fill smaller than the canvas is part of some page element. A fill of
    // the exact canvas size with alpha 128, for example, counts as a layer.
    for (const FillItem &fill : rec.fills())
        if (fill.rect == QRectF(QPointF(0, 0), QSizeF(fx.canvasSize())) && fill.color.alpha() < 255)
            return true;
    return false;
}

} // namespace

// A fresh screen shows the splash on the build's canvas, only the splash's
// timer runs, and a desktop client hears that it is starting: not ready
// for a print, nothing open, the print stopped with no operation awaited
// (0), the rates at 100 % and the fan's target at 0.
void Tests::freshScreenShowsTheSplash()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(setupOf(build));
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    SystemInspector system(s);
    QCOMPARE(fx.canvasSize(), canvasSize(build));
    QCOMPARE(frame.visiblePage(), ScreenPage::PreLoading);
    // No splashOver() has been called yet, so the start is still in progress. The splash's timer
    // must be running here, and startShowsTheBareHomePage() checks that it has stopped once the
    // start is over.
    QVERIFY(Screen::timer(s, ScreenTimer::Loading).isActive());
    for (ScreenTimer t : {ScreenTimer::UpdateTime, ScreenTimer::Wait, ScreenTimer::CopyMove, ScreenTimer::CameraConnect})
        QVERIFY(!Screen::timer(s, t).isActive());

    // The answer is a snapshot taken by value; the checks that follow describe the screen at this
    // moment and would not notice later changes.
    const HomeInfo info = homeInfoOf(s);
    QVERIFY(info.isPreloading);
    QVERIFY(!info.isInitialized && !info.isSerialConnected && !info.isSafeMode);
    for (bool open : {info.showPrintCompletedInfo, info.showPowerLossPanel, info.showPowerDownPanel,
                      info.showExtrudeRetractPanel, info.showExtrudeRetractStep, info.showPreExtrudeStep,
                      info.showCalibrationPanel, info.showFirmwareUpdatePanel, info.showLoadingPanel,
                      info.isFileLoading, info.isPrintLoading, info.isWaitingOperation, info.isPrinting,
                      info.isWaitForTargetTemp, info.isWifiLoading})
        QVERIFY(!open);
    QCOMPARE(info.currentPrintState, qint32(PRINT_STOP));
    QCOMPARE(info.operationMode, qint32(STOP_PRINT));
    QCOMPARE(info.printSpeed, 100.0f);
    QCOMPARE(info.fanSpeed, 100.0f);
    QCOMPARE(info.flowRate, 100.0f);
    QCOMPARE(info.targetPrintSpeed, 100.0f);
    QCOMPARE(info.targetFanSpeed, 0.0f);
    QCOMPARE(info.targetflowRate2, 100.0f);

    // Starts at OPERATE_OK, the opposite of what is expected, so the comparison below fails both
    // when the screen accepts the request and when it sends no response at all.
    PrintOperationResponse::OperationResult answer = PrintOperationResponse::OPERATE_OK;
    QObject::connect(&s, &PaintWidget::response_printoperation,
                     [&answer](PrintOperationResponse::OperationResult result, qintptr, qint64) { answer = result; });
    s.on_request_printoperation(QString(), PrintOperationQueryCommand::QUERY_PRINTNONE, 1, 2);
    QCOMPARE(answer, PrintOperationResponse::OPERATE_NOTREADY);
    // The serial-log export browser pages by the build's page size.
    QCOMPARE(system.logExportFileManager().getFileNumInPage(), s.pageSizes().logExportEntries);
}

// After a normal start the Home page shows with nothing laid over it and
// the tab bar free, and a client hears the screen ready.
void Tests::startShowsTheBareHomePage()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(setupOf(build));
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    // Takes the screen through the start to its end. The page and ready checks below hold only
    // after this call; before it the screen is in the state freshScreenShowsTheSplash() describes.
    splashOver(s);
    QCOMPARE(frame.visiblePage(), ScreenPage::Tab);
    QCOMPARE(frame.visibleTabPage(), TabPage::Home);
    QVERIFY(!frame.isTabBarBlocked());
    // The visible page alone would not reveal a panel or message box left open over Home, so the
    // drawn frame is examined as well.
    QVERIFY(!drawsALayerOver(fx));
    const HomeInfo info = homeInfoOf(s);
    QVERIFY(info.isInitialized && info.isSerialConnected && !info.isPreloading);
    QVERIFY(!Screen::timer(s, ScreenTimer::Loading).isActive());
}

// The factory colour test fills the panel red, green, blue, black and
// white, a tap a colour, and the tap after white closes it.
void Tests::colourTestSteps()
{
    ScreenSetup setup;
    // Has to be set before the fixture is built, as the screen takes its setup at construction.
    // The factory buttons tapped further down belong to this mode.
    setup.factoryMode = true;
    ScreenFixture fx(setup);
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    SettingsInspector settings(s);
    splashOver(s);
    // Goes to the colour page by taps, the way a user would: the settings button, the camera row
    // of the settings list, then the first factory button. Each tap relies on the page opened by
    // the one before, so their order matters.
    fx.tapComponent(frame.buttonSetting());
    fx.tap(rowCentre(settings.listSettings(), settings.listSettingCameraIndex()));
    fx.tapComponent(*SettingsInspector::factoryButtons(s)[0]);
    const QPoint centre(fx.canvasSize().width() / 2, fx.canvasSize().height() / 2);
    // The first colour is checked before any tap on the colour page, and each pass ends with the
    // tap that brings the next. Red is seen after 0 taps and white after 4; the fifth tap, at the
    // end of the white pass, closes the page.
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::black),
                                QColor(Qt::white)}) {
        QCOMPARE(frame.visiblePage(), ScreenPage::ColorTest);
        // A single pixel at the centre stands for the whole fill. The page is checked first, so a
        // wrong colour is not confused with a page that has already closed.
        QCOMPARE(fx.paint().pixelColor(centre), colour);
        fx.tap(centre);
    }
    QVERIFY(frame.visiblePage() != ScreenPage::ColorTest);
}

void Tests::fonts()
{
    ScreenFixture fx;
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    // The rows hold pointers to the screen's own fonts, not copies, because the loop below
    // recognises the underlined and the bold font by address.
    const struct
    {
        const QFont *font;
        int points;
    } table[] = {
        {&frame.tab1_numberFont(), 19}, {&frame.tab1_textFont(), 14}, {&frame.tab1_showNumFont(), 27}, {&frame.tab1_showNumLiteFont(), 21},
        {&frame.tab1_showNumSmallFont(), 13}, {&frame.tab3_unitFont(), 17}, {&frame.tab4_filenameFont(), 12},
        {&frame.numberKeyboardFont(), 20}, {&frame.aboutTextFont(), 23}, {&frame.text10Font(), 10}, {&frame.text11BoldFont(), 11},
        {&frame.text15Font(), 15}, {&frame.text16Font(), 16}, {&frame.text17Font_underline(), 17},
    };
    for (const auto &row : table) {
        QCOMPARE(row.font->family(), fontName);
        QCOMPARE(row.font->styleName(), fontStyle);
        QCOMPARE(row.font->pointSize(), row.points);
        QCOMPARE(row.font->italic(), false);
        // Every row is checked for both attributes, so an underline or a bold weight that strays
        // onto another font fails too. The bold font keeps the common style name and is told apart
        // by its weight alone, 75 instead of QFont::Normal.
        QCOMPARE(row.font->underline(), row.font == &frame.text17Font_underline());
        QCOMPARE(row.font->weight(), row.font == &frame.text11BoldFont() ? 75 : int(QFont::Normal));
    }
}

// Values taken from the configurations at construction; the calibration
// offer follows the printer model in both builds.
void Tests::configuredValues()
{
    QFETCH(UiBuild, build);
    ScreenSetup setup = setupOf(build);
    // The calibration offer is expected for this model and refused for the one given to the second
    // screen below, so neither a fixed true nor a fixed false in the screen would pass.
    setup.printer = KELVO3D_Plover;
    setup.extruders = 1;
    setup.language = QStringLiteral("fr");
    ScreenFixture fx(setup);
    PaintWidget &s = Screen::s(fx);
    UtilitiesInspector utilities(s);
    SettingsInspector settings(s);
    NetworkInspector network(s);
    AdvancedInspector advanced(s);
    SecurityInspector security(s);
    SystemInspector system(s);
    QVERIFY(utilities.enableCalibrateMode());
    QCOMPARE(settings.currentExtruderCount(), 1);
    QCOMPARE(advanced.firmExtruderCount(), 1);
    // Compared with globalCfg itself and not with literals, so the defaults can change without
    // touching this test. What is checked is that the screen took the values over.
    QCOMPARE(advanced.firmStepZ(), globalCfg.firmStepZ);
    QCOMPARE(advanced.firmPID_ValueD()[1], globalCfg.firmPID_D[1]);
    QCOMPARE(advanced.PIDAutoTuneTemperature(), globalCfg.PIDAutoTuneTemperature);
    QCOMPARE(system.isEnableLockScreen(), globalCfg.isEnableLockScreen);
    QCOMPARE(network.screenBrightness(), globalCfg.screenBrightness);
    // Texts are translated at construction.
    QCOMPARE(system.powerDownStr(), QStringLiteral("L'imprimante s'éteint"));
    // The language list is translated as well: its first entry is the French word for English.
    // With the language applied after the texts were fetched, both comparisons would fail.
    QCOMPARE(settings.languageStrList().first(), QStringLiteral("Anglais"));

    ScreenSetup other = setupOf(build);
    other.printer = KELVO3D_Finch;
    // Built after the last check on the first screen, so nothing above can be affected by the
    // second setup.
    ScreenFixture fx2(other);
    QVERIFY(!UtilitiesInspector(Screen::s(fx2)).enableCalibrateMode());
}

void Tests::printStateQuery_data()
{
    QTest::addColumn<QString>("flag");
    QTest::newRow("nothing") << QString();
    // Each row's name is also its data, and the test compares that text to choose what to set. A
    // name it does not recognise would set nothing and still expect a print state, so a misspelt
    // row fails instead of passing unnoticed.
    for (const char *f : {"isPrinting", "isPrintLoading", "isFileLoading", "isWaitingOperation", "paused", "running"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

// Any of the four flags, or a link state other than stopped, is a print
// state; a file only being loaded counts while the link still says stopped.
void Tests::printStateQuery()
{
    QFETCH(QString, flag);
    ScreenFixture fx;
    PaintWidget &s = Screen::s(fx);
    HomeInspector home(s);
    // Each row sets one clause of the rule alone, a state no input leaves
    // (a print's inputs set several together).
    home.isPrinting() = flag == QLatin1String("isPrinting");
    home.isPrintLoading() = flag == QLatin1String("isPrintLoading");
    home.isFileLoading() = flag == QLatin1String("isFileLoading");
    home.isWaitingOperation() = flag == QLatin1String("isWaitingOperation");
    home.currentPrintState() = flag == QLatin1String("paused") ? PRINT_PAUSED
                          : flag == QLatin1String("running") ? PRINT_RUN
                                                             : PRINT_STOP;
    // The row "nothing" carries an empty string, and that is the one case in which no print state
    // is expected.
    QCOMPARE(s.isPrintState(), !flag.isEmpty());
}

void Tests::customNetworksFromWifiXml()
{
    ScreenSetup setup;
    // Each entry covers one case: a network with a key, an open one whose name has a letter
    // outside ASCII, one without a name, which must be dropped, and a scanned one under
    // wifi_record, which must stay out of the custom list. The XML names no encoding, so the
    // accented letter is read as UTF-8.
    setup.wifiXml = "<?xml version=\"1.0\"?>\n<config><wifi_power_on>1</wifi_power_on><wifi_custom>"
                    "<item><essid>Workshop</essid><psk>s3cret-pass</psk></item>"
                    "<item><essid>Open Café</essid><psk></psk></item>"
                    "<item><essid></essid><psk>dropped</psk></item>"
                    "</wifi_custom><wifi_record><item><address>aa:bb:cc:dd:ee:ff</address><essid>Scanned</essid>"
                    "<use_key>1</use_key><psk>x</psk></item></wifi_record></config>\n";
    ScreenFixture fx(setup);
    const QList<WifiInfo> &list = NetworkInspector(Screen::s(fx)).customWifiList();
    // Four items in the file, two in the list: the nameless entry and the wifi_record entry are
    // both left out, and the remaining two keep the file's order.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].ESSID, QStringLiteral("Workshop"));
    QCOMPARE(list[0].PSK, QStringLiteral("s3cret-pass"));
    // The flag follows from the key: a non-empty psk sets it, while the empty psk of the second
    // network leaves it clear.
    QVERIFY(list[0].keyFlag);
    QCOMPARE(list[1].ESSID, QStringLiteral("Open Café"));
    QVERIFY(!list[1].keyFlag);
    for (const WifiInfo &n : list) {
        QVERIFY(n.isCustom);
        QVERIFY(!n.keyUsedConnected);
        // The file gives no address or reception values for hand-added networks, so the address is
        // empty and quality and signal hold the fixed values 0 and -100.
        QVERIFY(n.Address.isEmpty());
        QCOMPARE(n.quality, 0.0);
        QCOMPARE(n.signal, -100.0);
    }
}

// The link writes the counters file; the screen starts its milligram totals
// from it, while the millimetre totals wait for the link's first status.
void Tests::filamentCountersFromTheLinksFile()
{
    // All eight numbers differ, so a key written or read into the wrong total, or into the wrong
    // extruder, cannot pass by chance. The arrays are declared before the link, which is given
    // pointers to them, and so outlive it.
    double mm[2] = {1500, 30}, printMm[2] = {1200, 20}, mg[2] = {4500, 90}, printMg[2] = {3600, 60};
    {
        ScreenFixture clean; // the fixture starts without counter files
    }
    SerialManagerTask link(QString(), nullptr, mm, printMm, mg, printMg);
    // The file is produced by the link's own save, not by a hand-written text, so a key renamed on
    // one side only makes this test fail.
    LinkInspector(link).saveExtruderCfg();
    QVERIFY(QFile::exists(extruderCfgFileName));
    // The bytes are kept in memory because the next fixture starts without counter files; they
    // reach the new screen through configFiles.
    const QByteArray written = kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/extruders.cfg"));

    ScreenSetup setup;
    setup.configFiles = {{QStringLiteral("extruders.cfg"), written}};
    ScreenFixture fx(setup);
    PaintWidget &s = Screen::s(fx);
    HomeInspector home(s);
    for (int i = 0; i < 2; ++i) {
        // The backup totals take all four counters from the file. Of the running totals, the
        // milligram ones start from the same values.
        QCOMPARE(home.backupTotalFilamentUsedInMM()[i], mm[i]);
        QCOMPARE(home.backupTotalPrintFilamentUsedInMM()[i], printMm[i]);
        QCOMPARE(home.backupTotalFilamentUsedInMG()[i], mg[i]);
        QCOMPARE(home.backupTotalPrintFilamentUsedInMG()[i], printMg[i]);
        QCOMPARE(home.totalFilamentUsedInMG()[i], mg[i]);
        QCOMPARE(home.totalPrintFilamentUsedInMG()[i], printMg[i]);
        // The file holds 1500 and 30 here, so a zero shows that the millimetre value was read into
        // the backup alone.
        QCOMPARE(home.totalFilamentUsedInMM()[i], 0.0);
    }

    // A file without some keys leaves only those at zero; a malformed one all.
    ScreenSetup partial;
    // The keys count extruders from 1 and the arrays from 0: "used2" lands in element 1 as 77, and
    // "used1" belongs to element 0. The text "x" is not a number and is treated like a missing
    // key.
    partial.configFiles = {{QStringLiteral("extruders.cfg"), "{\"total_print_used2_mg\": 77, \"total_filament_used1_mm\": \"x\"}"}};
    ScreenFixture fx2(partial);
    QCOMPARE(HomeInspector(Screen::s(fx2)).backupTotalPrintFilamentUsedInMG()[1], 77.0);
    QCOMPARE(HomeInspector(Screen::s(fx2)).totalPrintFilamentUsedInMG()[1], 77.0);
    QCOMPARE(HomeInspector(Screen::s(fx2)).backupTotalFilamentUsedInMM()[0], 0.0);
    QCOMPARE(HomeInspector(Screen::s(fx2)).backupTotalFilamentUsedInMG()[0], 0.0);
    ScreenSetup broken;
    // The closing brace is missing. The 5 stands before the error but is not used, because a
    // document that does not parse yields no values at all.
    broken.configFiles = {{QStringLiteral("extruders.cfg"), "{\"total_filament_used1_mg\": 5"}};
    ScreenFixture fx3(broken);
    QCOMPARE(HomeInspector(Screen::s(fx3)).totalFilamentUsedInMG()[0], 0.0);
}

void Tests::printCounts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("started");
    QTest::addColumn<int>("completed");
    // A null array means that no file is created, which the test tells apart from a file with
    // nothing useful in it, such as the single space of the row "empty".
    QTest::newRow("missing") << QByteArray() << 0 << 0;
    QTest::newRow("only started") << QByteArray("{\"total_print_files\": 7}") << 7 << 0;
    QTest::newRow("both") << QByteArray("{\"version\": 1, \"total_print_files\": 15, \"total_completed_files\": 12}")
                          << 15 << 12;
    // One bad value does not spoil the other: the text gives 0 started, while the 3 completed
    // beside it is still read. In the row "malformed" the whole document is lost, the valid 7
    // included.
    QTest::newRow("not a number") << QByteArray("{\"total_print_files\": \"many\", \"total_completed_files\": 3}") << 0
                                  << 3;
    QTest::newRow("malformed") << QByteArray("{\"total_print_files\": 7,") << 0 << 0;
    QTest::newRow("empty") << QByteArray(" ") << 0 << 0;
}

// Bad input leaves the counters at zero and the file as it was.
void Tests::printCounts()
{
    QFETCH(QByteArray, file);
    QFETCH(int, started);
    QFETCH(int, completed);
    ScreenSetup setup;
    if (!file.isNull())
        setup.configFiles = {{QStringLiteral("print-stat.cfg"), file}};
    ScreenFixture fx(setup);
    QCOMPARE(HomeInspector(Screen::s(fx)).totalPrintFiles(), started);
    QCOMPARE(HomeInspector(Screen::s(fx)).totalPrintCompletedFiles(), completed);
    // Compares the file byte for byte, so a screen that rewrote it at start, even with equal
    // numbers or in a tidier layout, would fail. Where there was no file, construction must not
    // create one.
    if (!file.isNull())
        QCOMPARE(kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/print-stat.cfg")), file);
    else
        QVERIFY(!QFile::exists(printStatCfgFileName));
}

void Tests::printCountsSavedSorted()
{
    ScreenFixture fx;
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    HomeInspector home(s);
    // The accessors return references into the screen, so assigning sets the live counters that
    // savePrintStatCfg() then writes.
    home.totalPrintFiles() = 15;
    home.totalPrintCompletedFiles() = 12;
    frame.savePrintStatCfg();
    const QByteArray text = kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/print-stat.cfg"));
    // Line breaks, indentation and spaces are removed first, so the comparison covers the key
    // order and the values but not the layout. The version entry is expected although the test
    // sets only the two counters.
    QCOMPARE(QString::fromUtf8(text).simplified().remove(QLatin1Char(' ')),
             QStringLiteral("{\"total_completed_files\":12,\"total_print_files\":15,\"version\":1}"));
    // The next screen reads them back.
    ScreenSetup again;
    // The saved text is handed over explicitly, so the second screen reads exactly what the first
    // one wrote.
    again.configFiles = {{QStringLiteral("print-stat.cfg"), text}};
    ScreenFixture fx2(again);
    QCOMPARE(HomeInspector(Screen::s(fx2)).totalPrintFiles(), 15);
    QCOMPARE(HomeInspector(Screen::s(fx2)).totalPrintCompletedFiles(), 12);
}

// In factory mode the counters live in the "test-" files; the normal ones
// are neither read nor written.
void Tests::factoryModeUsesTestFiles()
{
    ScreenSetup setup;
    setup.factoryMode = true;
    setup.configFiles = {{QStringLiteral("test-print-stat.cfg"), "{\"total_print_files\": 2}"},
                         {QStringLiteral("test-extruders.cfg"), "{\"total_filament_used1_mg\": 11}"}};
    ScreenFixture fx(setup);
    // 99 differs from the 2 in the test file and from anything the save below could write, so
    // finding these bytes unchanged at the end shows that the save went elsewhere.
    kwqtest::writeFile(QStringLiteral("/opt/Kelvo3D/config/print-stat.cfg"), "{\"total_print_files\": 99}");
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    HomeInspector home(s);
    QCOMPARE(home.totalPrintFiles(), 2);
    QCOMPARE(home.totalFilamentUsedInMG()[0], 11.0);
    // Only the completed count is changed, and the test file given at the start had no such key,
    // so a 1 found there must come from the save.
    home.totalPrintCompletedFiles() = 1;
    frame.savePrintStatCfg();
    QCOMPARE(readJson(applicationFile(APP_CONFIG_DIR, QStringLiteral("test-print-stat.cfg"))).value("total_completed_files").toInt(), 1);
    QCOMPARE(kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/print-stat.cfg")), QByteArray("{\"total_print_files\": 99}"));
}

// A reader polling the print-count file while the screen saves it over and
// over always finds a whole document, never a short or empty file.
void Tests::printCountsSaveIsWholeForReaders()
{
    ScreenFixture fx;
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    HomeInspector home(s);
    // The file must exist before the reader starts, because the reader counts a failed open as an
    // error.
    frame.savePrintStatCfg();
    const QString path = printStatCfgFileName;
    // The reader only counts, and the verdict is given on the main thread after it has ended: a
    // failed QVERIFY inside the lambda would leave just the lambda. A failed open counts as bad
    // too, so replacing the file must not leave a moment without it.
    QAtomicInt stop(0), reads(0), bad(0);
    QThread *reader = QThread::create([&] {
        while (!stop.loadAcquire()) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                bad.ref();
                continue;
            }
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            // A whole document has three entries: the version and the two counts. An empty or
            // cut-off file does not parse and gives an object of size 0, so this one check catches
            // both.
            if (o.size() != 3 || !o.value("total_print_files").isDouble())
                bad.ref();
            reads.ref();
        }
    });
    reader->start();
    // No check may stand between start() and wait(): a failing QVERIFY would return from the
    // function while the reader still uses its local variables. The last pass writes 299 started
    // and 149 completed.
    for (int i = 0; i < 300; ++i) {
        home.totalPrintFiles() = i;
        home.totalPrintCompletedFiles() = i / 2;
        frame.savePrintStatCfg();
    }
    stop.storeRelease(1);
    // Must come before the delete, since a QThread may not be destroyed while it runs, and before
    // the counters are read, so that they are final.
    reader->wait();
    delete reader;
    // Without this, zero errors could simply mean that the reader never got to read anything.
    QVERIFY(reads.loadAcquire() > 0);
    QCOMPARE(bad.loadAcquire(), 0);
    QCOMPARE(readJson(path).value("total_print_files").toInt(), 299);
}

// A save that fails part-way (a full medium) keeps the previous file; the
// counters in memory stay right and the next save writes them.
void Tests::failedSaveKeepsOldFile()
{
    ScreenFixture fx;
    PaintWidget &s = Screen::s(fx);
    FrameInspector frame(s);
    HomeInspector home(s);
    home.totalPrintFiles() = 4;
    frame.savePrintStatCfg();
    const QByteArray before = kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/print-stat.cfg"));
    home.totalPrintFiles() = 5;
    // The first key of the document is by itself longer than 16 bytes, so the save is certain to
    // break off in the middle of the text and not before or after it.
    withTinyFileSizeLimit([&] { frame.savePrintStatCfg(); });
    QCOMPARE(kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/print-stat.cfg")), before);
    // The wildcard also finds a temporary file beside the real one, so a half-written leftover of
    // the failed save makes this comparison fail.
    const QStringList left = QDir(applicationFolder(APP_CONFIG_DIR)).entryList({QStringLiteral("print-stat*")}, QDir::Files);
    QCOMPARE(left, QStringList{QStringLiteral("print-stat.cfg")});
    QCOMPARE(home.totalPrintFiles(), 5);
    // The limit is lifted again by now, so this save can succeed; the 5 it writes comes from the
    // counter the failed save left untouched.
    frame.savePrintStatCfg();
    QCOMPARE(readJson(printStatCfgFileName).value("total_print_files").toInt(), 5);
}

void Tests::metaTypesRegistered()
{
    // The screen is built first so that whatever it registers is in place before the names are
    // looked up.
    ScreenFixture fx;
    // A queued connection copies its arguments and finds their types by the name in the signature,
    // so the spelling matters as much as the type: scoped enums carry their class name, and
    // qintptr is looked up under that very name. With a type unknown, Qt refuses to queue the
    // call, and it says so only at run time.
    for (const char *name : {"QString", "QList<QString>", "NetworkTaskType", "WifiInfo", "PowerLossFile", "HomeInfo",
                             "PrintOperationQueryCommand::OperationMode", "PrintOperationResponse::OperationResult",
                             "SettingInfo", "PowerLossInfo", "UploadQueueData", "FileSystemRefresh", "QImage",
                             "QList<WifiInfo>", "PrintLogState", "TaskShotState", "qintptr", "qint64",
                             "SerialRuningInfo", "GCodeStat", "QList<std::string>", "MachineBindCommand",
                             "TouchUISelectionInfo", "FileUploadStartResponse", "UploadQueueQueryInfo", "CameraInfo"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
}

// The 38 signals, in the order other code relies on, with the exact
// signatures the connections name as text.
void Tests::signalsInTableOrder()
{
    // Connections by text compare these strings letter by letter, so the unusual spelling
    // triggrtFirmwareTaskClose is part of the interface and has to stay the same on both sides.
    static const char *const table[] = {
        "printStart(QString,QString,bool,qint64,qint64,int)",
        "printPause()",
        "printResume()",
        "printStop()",
        "printRecover(PowerLossFile,int)",
        "sendCommands(QList<std::string>,bool)",
        "triggerUpdateStepsPerUnit(int,float,float,float,float)",
        "triggerUpdatePID(int,int,float,float,float)",
        "triggerPIDAutoTuneStart(int,int,int)",
        "triggerNetworkTask(NetworkTaskType,QString,QString,QString,QString)",
        "triggerWifiTask(NetworkTaskType,WifiInfo)",
        "closeNetworkTask()",
        "triggerCalcStorageTask()",
        "startLoadUnloadTask(bool,int)",
        "stopLoadUnloadTask()",
        "startPreLoadTask(int)",
        "stopPreLoadTask()",
        "printRestart(QString,qint64,qint64)",
        "triggerNetworkInfoChanged(QString,QString)",
        "triggerSerialReConnect(bool)",
        "triggerSerialClose()",
        "triggerFirmwareUpdateTask(QString,QString)",
        "triggrtFirmwareTaskClose()",
        "triggerAddCompletedState(QString,QString,QString,qint64,qint64,qint64,float,float,float,float,float,float,int,int,qint64,qint64)",
        "triggerAddPrintState(QString,QString,PrintLogState,qint64,qint64,qint64,float,float,float,float,float,float,int,int,qint64,qint64)",
        "triggerAddPrintStateLite(QString,QString,PrintLogState,qint64,qint64)",
        "triggerClearPrintState()",
        "signalBroadcastHomeinfo(HomeInfo)",
        "signalBroadcastUISelectionInfo(TouchUISelectionInfo)",
        "signalBroadcastMachineBindRequest(MachineBindCommand)",
        "triggerSerialPortActiveState(bool)",
        "response_homeinfo(qintptr,HomeInfo)",
        "response_settinginfo(qintptr,SettingInfo)",
        "response_powerlossinfo(qintptr,PowerLossInfo)",
        "response_printoperation(PrintOperationResponse::OperationResult,qintptr,qint64)",
        "response_fileuploadstart(FileUploadStartResponse,qintptr)",
        "response_uploadqueueinfo(qintptr,UploadQueueQueryInfo)",
        "response_camerainfo(qintptr,CameraInfo)",
    };
    const QMetaObject &mo = PaintWidget::staticMetaObject;
    int previous = -1;
    for (const char *signature : table) {
        const QByteArray normal = QMetaObject::normalizedSignature(signature);
        // The table must already be in Qt's normalized form, without extra spaces, const or
        // references, because the lookup below compares normalized text. This catches an entry
        // written differently before it is reported as a missing signal.
        QCOMPARE(normal, QByteArray(signature));
        const int index = mo.indexOfSignal(normal.constData());
        QVERIFY2(index >= 0, signature);
        // Indexes must rise from row to row, so swapping two signals in the class fails even
        // though both are still found. Gaps are allowed here; the count at the end catches an
        // added signal.
        QVERIFY2(index > previous, signature);
        previous = index;
    }
    int declared = 0;
    // Starting at methodOffset() leaves out what QObject declares. A signal with a default
    // argument would appear more than once in the meta-object and raise the count as well.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        declared += mo.method(i).methodType() == QMetaMethod::Signal;
    QCOMPARE(declared, 38);
}

// Every public slot another object connects to by name or that a
// single-shot timer names.
void Tests::slotsResolveByName()
{
    static const char *const table[] = {
        "onCopyMoveTaskResult(QString,bool)",
        "onCopyMoveTaskDestroyed()",
        "onCopyMoveThreadDestroyed()",
        "onSerialPortConnected()",
        "onPrintFileLoad(bool,GCodeStat,int)",
        "onPrintStartCompleted()",
        "onPrintMoveStarted(bool)",
        "onPrintPauseCompleted(qint64,int,int,double,double,double,double)",
        "onPauseFromGCodeState(qint64,int,int,double,double,double,double)",
        "onPrintResumeCompleted()",
        "onPrintStopCompleted(qint64,int,int,double,double,double,double)",
        "onPrintCompleted(bool,qint64,int,double,double,double,double)",
        "onInfoUpdated(SerialRuningInfo)",
        "onVersionStringDetected(QString)",
        "onNewBatteryValue(float)",
        "onClearLogFinished()",
        "onSerialError(int,QString,int,PowerLossFile)",
        "onBoardError(QString,int,PowerLossFile)",
        "onFileError(int,int,PowerLossFile)",
        "onPowerLossProcess()",
        "onPrintLossFileFinished(int,PowerLossFile)",
        "onPowerLossFileExist(PowerLossFile,int)",
        "onOperateShutdown()",
        "onOperateRestart()",
        "onFirmwareStepPerUnitUpdated(float,float,float,float)",
        "onGCodeCommandTaskSendCompleted(float,float,float,float)",
        "onFirmwarePIDUpdated(int,float,float,float)",
        "onInvalidExtruderFounded()",
        "onFirmwareAutoTuneStarted()",
        "onFirmwarePIDAutoTuneBiasUpdated(float,float,float,float)",
        "onFirmwarePIDAutoTunePIDValueUpdated(float,float,float,float,float)",
        "onFirmwareAutoTuneFinished(bool,QString)",
        "onFirmwareExtruderCount(int)",
        "onFirmwareAccelerationUpdated(float,float,float,float)",
        "onFirmwareJerkUpdated(float,float,float)",
        "onFirmwareUpdateProgress(int)",
        "onFirmwareUpdateResult(bool,QString)",
        "on_request_printoperation(QString,PrintOperationQueryCommand::OperationMode,qintptr,qint64)",
        "on_request_homeinfo(qintptr,qint64)",
        "on_request_settinginfo(qintptr,qint64)",
        "on_request_powerlossinfo(qintptr,qint64)",
        "on_request_sendgcode(std::vector<QString>)",
        "on_request_filesytemrefresh(QString)",
        "on_request_timesync(qint64)",
        "on_request_machinebindinfo(MachineBindInfo,bool)",
        "onShowMessageBox(QString,QString)",
        "onCalcStorageResult(qint64,qint64)",
        "on_request_uploadqueuedata(UploadQueueData)",
        "on_request_uploadqueueinfo(UploadQueueQueryCommand,qintptr,qint64)",
        "on_request_fileuploadstart(QString,qint64,qint64,qintptr,qint64)",
        "onEthernetTaskInitResult(bool,QString,QString,QString,QString)",
        "onNetworkTaskResult(bool,QString,QString,QString,QString)",
        "onLanReConnectedSignal(QString,QString,QString,QString,QString)",
        "onNetworkStatusChanged(QString,bool,QString,QString,QString,QString)",
        "onWifiTaskInitResult(bool,QList<WifiInfo>,WifiInfo)",
        "onWifiReConnectedSignal(QString,QString,QString,QString,QString,WifiInfo)",
        "onWifiScanResult(bool,QList<WifiInfo>)",
        "onWifiConnectResult(bool,QString,QString,QString,QString,WifiInfo,QList<WifiInfo>)",
        "onWifiCloseResult(bool)",
        "onStartUpdateTask()",
        "on_request_versioninfo(int,int,int,int,int,QString)",
        "on_request_firmware_versioninfo(int,int,int,int,int,QString)",
        "on_request_camerainfo(qintptr,qint64)",
        "on_request_camerastate(qintptr,qint64)",
        "onCameraTaskInitialized(bool,QString,QString,QString)",
        "onCameraConnected(bool,QString,QString,int)",
        "onCameraClosed()",
        "onCameraShotFinished(TaskShotState,QImage)",
        "onCameraFreezed()",
        "onVideoNextFrame()",
        "onDetectActivetate()",
        "onSwitchScreenSaver()",
        "onSendMachineBindedSignal()",
    };
    const QMetaObject &mo = PaintWidget::staticMetaObject;
    for (const char *signature : table) {
        const QByteArray normal = QMetaObject::normalizedSignature(signature);
        QCOMPARE(normal, QByteArray(signature));
        const int index = mo.indexOfSlot(normal.constData());
        QVERIFY2(index >= 0, signature);
        // The meta-object lists private and protected slots too, and a lookup by name finds them,
        // so access has to be checked separately. Unlike the signals, the slots are not checked
        // for order.
        QCOMPARE(mo.method(index).access(), QMetaMethod::Public);
    }
    int declared = 0;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        declared += mo.method(i).methodType() == QMetaMethod::Slot;
    // Equals the number of rows in the table, so a slot added to the class without a row here
    // makes the test fail.
    QCOMPARE(declared, 73);
    // Connections by text, as the local message service makes them, take.
    ScreenFixture fx;
    // A text connection that does not match compiles and merely returns an invalid connection at
    // run time, so the result is tested. Nothing is emitted here; with a queued connection Qt also
    // looks up the argument types.
    QVERIFY(bool(QObject::connect(&fx.screen(), SIGNAL(triggerSerialPortActiveState(bool)), &fx.screen(),
                                  SLOT(onWifiCloseResult(bool)), Qt::QueuedConnection)));
    // The signal carries two strings and the slot takes one, which Qt allows: surplus arguments at
    // the end are dropped. The space inside SIGNAL() does no harm, as connect() normalizes the
    // text when needed.
    QVERIFY(bool(QObject::connect(&fx.screen(), SIGNAL(triggerNetworkInfoChanged(QString, QString)), &fx.screen(),
                                  SLOT(on_request_filesytemrefresh(QString)), Qt::QueuedConnection)));
}

// Qt Test finds these slots through the meta-object and runs a slot named X_data before X to fill
// its rows, so the names of such a pair must match. A failed check inside a forwarded function
// returns to the slot, which has nothing left to do.
class TestScreenConstruct : public QObject
{
    Q_OBJECT
private slots:
    // The three tests that use addBuilds() run once per build. The others run once, except
    // printStateQuery and printCounts, which bring rows of their own.
    void freshScreenShowsTheSplash_data() { addBuilds(); }
    void freshScreenShowsTheSplash() { Tests::freshScreenShowsTheSplash(); }
    void startShowsTheBareHomePage_data() { addBuilds(); }
    void startShowsTheBareHomePage() { Tests::startShowsTheBareHomePage(); }
    void colourTestSteps() { Tests::colourTestSteps(); }
    void fonts() { Tests::fonts(); }
    void configuredValues_data() { addBuilds(); }
    void configuredValues() { Tests::configuredValues(); }
    void printStateQuery_data() { Tests::printStateQuery_data(); }
    void printStateQuery() { Tests::printStateQuery(); }
    void customNetworksFromWifiXml() { Tests::customNetworksFromWifiXml(); }
    void filamentCountersFromTheLinksFile() { Tests::filamentCountersFromTheLinksFile(); }
    void printCounts_data() { Tests::printCounts_data(); }
    void printCounts() { Tests::printCounts(); }
    void printCountsSavedSorted() { Tests::printCountsSavedSorted(); }
    void factoryModeUsesTestFiles() { Tests::factoryModeUsesTestFiles(); }
    void printCountsSaveIsWholeForReaders() { Tests::printCountsSaveIsWholeForReaders(); }
    void failedSaveKeepsOldFile() { Tests::failedSaveKeepsOldFile(); }
    void metaTypesRegistered() { Tests::metaTypesRegistered(); }
    void signalsInTableOrder() { Tests::signalsInTableOrder(); }
    void slotsResolveByName() { Tests::slotsResolveByName(); }
};

// The include after this line brings in the code moc generates for the class above. It is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
KWQ_SCREEN_TEST_MAIN(TestScreenConstruct)
#include "tst_screenconstruct.moc"
