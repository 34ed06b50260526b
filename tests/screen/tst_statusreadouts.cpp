// The printer link's status report on the screen: a report that changes
// nothing the visible page shows paints nothing, and a changed value
// repaints its own area only, turned onto the panel in the default build.
// Every partial repaint is held against a whole one: the panel before the
// report with the repainted region painted over it must equal the panel
// painted whole after the report, so an area that misses a pixel its value
// changed fails.

#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "tuneinspector.h"
#include "utilitiesinspector.h"

#include <QTest>

#include <functional>

using namespace kwqscreen;

namespace {

enum class Page { Home, HomePrinting, Tune, Filament, Settings };
enum class Change { None, Nozzle, BedTarget, Fan, PrintGoesOn, NozzleHot };

constexpr int PANEL_AREA = 1024 * 600;

// The report each page starts from: the board idle at 24 degrees, or a
// print at 40 % of its lines and 40 of 100 mm, 600 s in.
SerialRuningInfo baseReport(Page page)
{
    SerialRuningInfo info = page == Page::HomePrinting ? printStatus(40, 40, 100, 600) : printStatus(0, 0, 0, 0);
    info.nozzle1 = 24;
    info.nozzle2 = 24;
    info.bed = 24;
    info.target_nozzle1 = page == Page::Filament ? 200 : 0;
    return info;
}

SerialRuningInfo changed(SerialRuningInfo info, Change change)
{
    switch (change) {
    case Change::None:
        break;
    case Change::Nozzle:
        info.nozzle1 = 25;
        break;
    case Change::BedTarget:
        info.target_bed = 60;
        break;
    case Change::Fan:
        info.fan_speed = 255;
        break;
    case Change::PrintGoesOn:
        info.line_no += 10;
        info.print_time += 1;
        info.current_height += 0.2f;
        break;
    case Change::NozzleHot:
        info.nozzle1 = 200;
        break;
    }
    return info;
}

// The page reached the way the device reaches it, the base report applied.
void openPage(ScreenFixture &fx, Page page)
{
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    UtilitiesInspector utilities(s);
    if (page == Page::HomePrinting) {
        QVERIFY(runningPrint(s));
        statusRecord(s, baseReport(page));
        // The completion time's bubble, which follows the remaining time.
        fx.tapComponent(home.buttonToggleCompleteTime());
        QVERIFY(home.showCompleteTimeData());
        return;
    }
    splashOver(s);
    statusRecord(s, baseReport(page));
    switch (page) {
    case Page::Tune:
        fx.tapComponent(frame.buttonTab2());
        QCOMPARE(frame.currentTab(), 1);
        break;
    case Page::Filament:
        fx.tapComponent(frame.buttonTab3());
        fx.tapComponent(utilities.buttonExtrudeLeft());
        QVERIFY(utilities.showExtrudeRetractPanel());
        break;
    case Page::Settings:
        fx.tapComponent(frame.buttonSetting());
        QVERIFY(frame.showSettingPanel());
        break;
    default:
        break;
    }
}

int areaOf(const QRegion &region)
{
    int area = 0;
    for (const QRect &r : region)
        area += r.width() * r.height();
    return area;
}

} // namespace

Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(Change)

class TestStatusReadouts : public QObject
{
    Q_OBJECT

private slots:
    void reportRepaintsWhatChanged_data();
    void reportRepaintsWhatChanged();
    void changedGaugeRepaintsItsGaugeOnly_data();
    void changedGaugeRepaintsItsGaugeOnly();
};

void TestStatusReadouts::reportRepaintsWhatChanged_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<Page>("page");
    QTest::addColumn<Change>("change");
    // The largest share of the panel the repaint may cover; 0: none.
    QTest::addColumn<double>("largestShare");
    for (const UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
        const char *b = build == UiBuild::Portrait ? "portrait" : "default";
        auto row = [&](const char *name, Page page, Change change, double share) {
            QTest::addRow("%s %s", b, name) << build << page << change << share;
        };
        row("home, same report", Page::Home, Change::None, 0);
        row("home, nozzle", Page::Home, Change::Nozzle, 0.03);
        row("home, bed target", Page::Home, Change::BedTarget, 0.03);
        row("home, fan (not on Home)", Page::Home, Change::Fan, 0);
        row("home printing, same report", Page::HomePrinting, Change::None, 0);
        row("home printing, print goes on", Page::HomePrinting, Change::PrintGoesOn, 0.6);
        row("tune, same report", Page::Tune, Change::None, 0);
        row("tune, fan", Page::Tune, Change::Fan, 0.05);
        row("tune, nozzle", Page::Tune, Change::Nozzle, 0.05);
        row("filament, same report", Page::Filament, Change::None, 0);
        row("filament, nozzle", Page::Filament, Change::Nozzle, 0.1);
        row("filament, nozzle hot: Load shows", Page::Filament, Change::NozzleHot, 1);
        row("settings over Home, same report", Page::Settings, Change::None, 0);
        row("settings over Home, nozzle", Page::Settings, Change::Nozzle, 1);
    }
}

void TestStatusReadouts::reportRepaintsWhatChanged()
{
    QFETCH(UiBuild, build);
    QFETCH(Page, page);
    QFETCH(Change, change);
    QFETCH(double, largestShare);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    openPage(fx, page);
    if (QTest::currentTestFailed())
        return;

    const QImage before = fx.grab();
    const Repaints painted = fx.repaints([&] { s.onInfoUpdated(changed(baseReport(page), change)); });
    if (largestShare == 0) {
        QCOMPARE(painted.count, 0);
        return;
    }
    QVERIFY(painted.count >= 1);
    const double share = double(areaOf(painted.region)) / PANEL_AREA;
    QVERIFY2(share <= largestShare, qPrintable(QStringLiteral("%1 of the panel repainted").arg(share)));

    // The frame before, its repainted region painted over: the frame after.
    QImage partial = before;
    s.render(&partial, painted.region.boundingRect().topLeft(), painted.region);
    const QImage after = fx.grab();
    QVERIFY(partial == after);
    if (page != Page::Settings)
        QVERIFY(before != after); // the change shows (the settings page shows none of it)
}

// The nozzle's gauge repaints where its value stands, not the bed's.
void TestStatusReadouts::changedGaugeRepaintsItsGaugeOnly_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::newRow("portrait") << UiBuild::Portrait;
    QTest::newRow("default") << UiBuild::Default;
}

void TestStatusReadouts::changedGaugeRepaintsItsGaugeOnly()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    openPage(fx, Page::Home);
    const Repaints painted = fx.repaints([&] { s.onInfoUpdated(changed(baseReport(Page::Home), Change::Nozzle)); });
    const QPoint nozzle = home.circle1().getRect().center().toPoint();
    const QPoint bed = home.circle3().getRect().center().toPoint();
    QVERIFY(painted.region.contains(panelPoint(nozzle, build)));
    QVERIFY(!painted.region.contains(panelPoint(bed, build)));
}

KWQ_SCREEN_TEST_MAIN(TestStatusReadouts)

#include "tst_statusreadouts.moc"
