// Layout of the Home, Tune, Utilities and notification areas where it
// differs by language or build: the two-line Reprint button, the wider
// Load and Unload buttons, the Tune row titles (their fonts and the
// Chinese middle dot), the touch margins of the step rows and the hide
// control, the pages of the hand-added networks, and the guards on lists
// the layout sized.

#include "componentinspector.h"
#include "paintwidget-utilities.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "systeminspector.h"
#include "tuneinspector.h"
#include "utilitiesinspector.h"

#include <QTest>

using namespace kwqscreen;

struct LayoutTests
{
    static void reprintLines_data();
    static void reprintLines();
    static void loadWidths_data();
    static void loadWidths();
    static void tuneTitles_data();
    static void tuneTitles();
    static void stepRowsReachAbove_data();
    static void stepRowsReachAbove();
    static void hideControlMargin_data();
    static void hideControlMargin();
    static void customNetworkPages_data();
    static void customNetworkPages();
    static void missingSlotsAreSkipped();
};
using Tests = LayoutTests;

namespace {

// Every build with every language of the screen.
void addBuildsAndLanguages()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    for (UiBuild b : allBuilds())
        for (const char *lang : {"en", "cn", "fr", "ru", "jp", "es"})
            QTest::newRow(qPrintable(buildName(b) + QLatin1Char(' ') + QLatin1String(lang))) << b << QString(lang);
}

} // namespace

void Tests::reprintLines_data()
{
    addBuildsAndLanguages();
}

// French and Spanish split "Reprint last job" over two lines.
void Tests::reprintLines()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    ScreenFixture fx(build, language);
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    const bool twoLines = language == QLatin1String("fr") || language == QLatin1String("es");
    QCOMPARE(home.buttonPrintFinishReprint().getText().contains(QLatin1Char('\n')), twoLines);
    if (language == QLatin1String("en"))
        QCOMPARE(home.buttonPrintFinishReprint().getText(), QStringLiteral("Reprint last job"));
}

void Tests::loadWidths_data()
{
    addBuildsAndLanguages();
}

void Tests::loadWidths()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    ScreenFixture fx(build, language);
    PaintWidget &s = fx.screen();
    UtilitiesInspector utilities(s);
    const bool wide = QStringList({"fr", "ru", "jp", "es"}).contains(language);
    for (const ImageButton *b : {&utilities.buttonExtrudeLeft(), &utilities.buttonRetractLeft(), &utilities.buttonExtrudeRight(),
                                 &utilities.buttonRetractRight()}) {
        QCOMPARE(b->getSize(), QSize(wide ? 110 : 89, 53));
    }
    // Side by side, not overlapping.
    QVERIFY(utilities.buttonExtrudeLeft().getPos().x() + utilities.buttonExtrudeLeft().getSize().width() <
            utilities.buttonRetractLeft().getPos().x());
}

void Tests::tuneTitles_data()
{
    addBuildsAndLanguages();
}

// The row titles' font by build and language, and the separator of the
// left and right titles.
void Tests::tuneTitles()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    ScreenFixture fx(build, language);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    TuneInspector tune(s);
    const bool portrait = build == UiBuild::Portrait;
    const QFont *want = &frame.text15Font();
    if (portrait) {
        if (language == QLatin1String("fr") || language == QLatin1String("es"))
            want = &frame.tab4_filenameFont();
        else if (language == QLatin1String("ru") || language == QLatin1String("jp"))
            want = &frame.tab1_showNumSmallFont();
    } else {
        if (language == QLatin1String("fr"))
            want = &frame.tab1_textFont();
        else if (language == QLatin1String("es"))
            want = &frame.tab4_filenameFont();
        else if (language == QLatin1String("ru"))
            want = &frame.tab1_showNumSmallFont();
    }
    QCOMPARE(tune.listParams().getItemCount(), 7);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(ComponentInspector::titleFont(*tune.listParams().getItem(i)), want);
    const QChar sep = language == QLatin1String("cn") ? QChar(0x00B7) : QLatin1Char('-');
    for (int i : {0, 1, 5, 6}) {
        const QString title = ComponentInspector::title(*tune.listParams().getItem(i));
        QVERIFY2(title.contains(sep), qPrintable(title));
        QVERIFY2(!title.contains(QLatin1String("%1")), qPrintable(title));
    }
    if (language == QLatin1String("en"))
        QCOMPARE(ComponentInspector::title(*tune.listParams().getItem(6)), QStringLiteral("R-Nozzle flow rate"));
}

void Tests::stepRowsReachAbove_data()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b;
}

// A touch 10 px above a step row still picks it.
void Tests::stepRowsReachAbove()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    UtilitiesInspector utilities(s);
    splashOver(s);
    fx.tapComponent(frame.buttonTab3());
    for (int row : {0, 2}) {
        QPoint pos;
        QSize size;
        utilities.listUnits().getItemGeometry(row, pos, size);
        const QPoint above = utilities.listUnits().getPos() + pos + QPoint(size.width() / 2, -10);
        fx.paint();
        fx.tap(above);
        QCOMPARE(utilities.listUnits().getCurrentSelect(), row);
    }
}

void Tests::hideControlMargin_data()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b;
}

// The strip's hide control is small; it takes touches 30 px around it.
void Tests::hideControlMargin()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    const ImageButton &hide = system.buttonNotifyHide();
    const QRect picture(hide.getPos(), hide.getSize());
    QVERIFY(hide.hitTest(picture.topLeft() - QPoint(30, 30), false));
    QVERIFY(hide.hitTest(picture.bottomRight() + QPoint(31, 31), false));
    QVERIFY(!hide.hitTest(picture.topLeft() - QPoint(31, 0), false));
    QVERIFY(!hide.hitTest(picture.topLeft() - QPoint(0, 31), false));
}

void Tests::customNetworkPages_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("networks");
    QTest::addColumn<int>("pages");
    QTest::newRow("portrait 4") << UiBuild::Portrait << 4 << 2;
    QTest::newRow("default 4") << UiBuild::Default << 4 << 1;
    QTest::newRow("portrait 3") << UiBuild::Portrait << 3 << 1;
    QTest::newRow("default 6") << UiBuild::Default << 6 << 2;
    QTest::newRow("none") << UiBuild::Default << 0 << 0;
}

// The hand-added networks fill the Wi-Fi list's first page by the build's
// rows per page (3 or 5).
void Tests::customNetworkPages()
{
    QFETCH(UiBuild, build);
    QFETCH(int, networks);
    QFETCH(int, pages);
    ScreenSetup setup;
    setup.build = build;
    for (int i = 0; i < networks; ++i)
        setup.customNetworks.append({QStringLiteral("net-%1").arg(i), QStringLiteral("secret-%1").arg(i)});
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    NetworkInspector network(s);
    QCOMPARE(network.customWifiList().size(), networks);
    QCOMPARE(network.wifiListPages(), pages);
    // Rows the Wi-Fi page laid out (none yet, or its own) are never read
    // past: with rows missing the call still ends.
    network.buttonWifiItems().clear();
    network.setInitialCustomList();
    QCOMPARE(network.wifiListPages(), pages);
}

// A list shorter than the layout expects draws and hits nothing where it
// ends: the Tune rows, the selectors' temperatures, the calibration
// pictures.
void Tests::missingSlotsAreSkipped()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    TuneInspector tune(s);
    UtilitiesInspector utilities(s);
    splashOver(s);
    QVERIFY(utilities.calibrationPicture(0));
    QVERIFY(utilities.calibrationPicture(4));
    QVERIFY(!utilities.calibrationPicture(5));
    QVERIFY(!utilities.calibrationPicture(-1));

    // Tune with fewer rows than values.
    fx.tapComponent(frame.buttonTab2());
    ComponentInspector::items(tune.listParams()).removeLast();
    fx.paint();

    // A load with no temperature at the selector's page: nothing is sent.
    fx.tapComponent(frame.buttonTab3());
    utilities.extrudeRetractTemperaturesLeft().clear();
    int sent = 0;
    QObject::connect(&s, &PaintWidget::sendCommands, [&sent](QList<std::string>, bool) { ++sent; });
    fx.tapComponent(utilities.buttonExtrudeLeft());
    QCOMPARE(sent, 0);
    QVERIFY(!utilities.showExtrudeRetractPanel());
}

class TestScreenLayout : public QObject
{
    Q_OBJECT
private slots:
    void reprintLines_data() { Tests::reprintLines_data(); }
    void reprintLines() { Tests::reprintLines(); }
    void loadWidths_data() { Tests::loadWidths_data(); }
    void loadWidths() { Tests::loadWidths(); }
    void tuneTitles_data() { Tests::tuneTitles_data(); }
    void tuneTitles() { Tests::tuneTitles(); }
    void stepRowsReachAbove_data() { Tests::stepRowsReachAbove_data(); }
    void stepRowsReachAbove() { Tests::stepRowsReachAbove(); }
    void hideControlMargin_data() { Tests::hideControlMargin_data(); }
    void hideControlMargin() { Tests::hideControlMargin(); }
    void customNetworkPages_data() { Tests::customNetworkPages_data(); }
    void customNetworkPages() { Tests::customNetworkPages(); }
    void missingSlotsAreSkipped() { Tests::missingSlotsAreSkipped(); }
};

KWQ_SCREEN_TEST_MAIN(TestScreenLayout)

#include "tst_screenlayout.moc"
