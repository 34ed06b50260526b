// Painting: which page the state selects and what a tap then reaches (one
// table, both builds), the overlays every page closes with, the header
// painters, the tab and settings frames, the print-completed overlay, the
// folder boards and the touch cursor.

#include "componentinspector.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"

#include "ui/uiimage.h"

#include <QPainter>
#include <QTest>

#include <functional>

using namespace kwqscreen;

// Puts the screen into a chosen state, paints it and compares what was painted, and in places what
// a tap then does, with a table of expectations. A test builds a ScreenFixture for one build, ends
// the splash where whole pages are painted, and writes the widget's own state through the
// inspectors, whose accessors hand out references to it. State has to be set before the painting:
// into a RecordingDevice when texts, fills and pictures matter, into an image when single pixels
// do. The bodies live in this struct, and the QObject at the end only forwards its slots to them.
struct PaintTests
{
    using Set = std::function<void(PaintWidget &)>;

    // Start-up is over: the normal pages show.
    static void started(PaintWidget &s)
    {
        splashOver(s);
    }
    // A visible message box with a title the recorder can find.
    static void showMessageBox(PaintWidget &s)
    {
        // The frame only lends the canvas size and a font here. The title has to stay the same
        // text that pageTable and messageBoxOnEveryPageButTwo look for in the recording, or their
        // checks for a hidden box would pass without testing anything.
        FrameInspector frame(s);
        SystemInspector system(s);
        system.messageBox().setData(100, 100, 400, 200, frame.paintWidth(), frame.paintHeight());
        system.messageBox().init(&frame.tab1_numberFont(), 200);
        system.messageBox().setText(QStringLiteral("Box title"), QString());
        system.messageBox().setVisible(true);
    }

    static void pageTable_data();
    static void pageTable();
    static void messageBoxOnEveryPageButTwo();
    static void tabFrame();
    static void headerStatusIcons();
    static void headerBattery();
    static void headerTitleCentred();
    static void printCompletedOverlay();
    static void folderBoards();
    static void cursorUnderTheFinger();
};
using Tests = PaintTests;

namespace {

// Data for the tests that keep their own table inside the body: one QTest row per build. The
// column name must stay "build", since QFETCH looks the value up by that name.
void addBuilds()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b;
}

// The texts the tab frame draws on the tab buttons.
bool drewTabBar(const RecordingDevice &rec)
{
    // Both words are required because the header band also shows the current tab's title: on the
    // Tune tab "Tune" alone could come from the band and would not prove that the bar was drawn.
    return rec.findText(QStringLiteral("Tune")) && rec.findText(QStringLiteral("Utilities"));
}

} // namespace

// QTest stores column values through the meta-type system, so the setter and the page type are
// registered here, at global scope and ahead of the functions that fetch them or add them as
// columns.
Q_DECLARE_METATYPE(Tests::Set)
Q_DECLARE_METATYPE(ScreenPage)

// One table of state: the page painted, and whether a tap on the Tune tab
// button then reaches the tab bar.
void Tests::pageTable()
{
    QFETCH(UiBuild, build);
    QFETCH(bool, factory);
    QFETCH(Set, set);
    QFETCH(ScreenPage, page);
    QFETCH(bool, tabBarReached);
    // The default build has no calibration page: the tab page shows there.
    if (build == UiBuild::Default && page == ScreenPage::Calibration) {
        // The fetched values are local copies, so the expectation is changed for this run alone.
        // The "calibration" row thus expects the Calibration page and a blocked tab bar in
        // portrait, but the Tab page and a reachable tab bar in the default build.
        page = ScreenPage::Tab;
        tabBarReached = true;
    }
    ScreenSetup setup;
    setup.build = build;
    // Factory mode goes in through the setup, before the fixture is built, while the row's setter
    // works on the finished screen.
    setup.factoryMode = factory;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    // The start-up is ended before the row's setter runs, so a row can raise the splash flag again
    // and have it still set when the page is chosen.
    started(s);
    set(s);
    // The page choice is checked by itself first. The recording below then shows that the painter
    // follows the same choice, so a failure tells which of the two went wrong.
    QCOMPARE(frame.visiblePage(), page);

    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    switch (page) {
    case ScreenPage::PowerDown:
    case ScreenPage::ScreenSaver:
        // Painted alone: not the message box, not the board error, no tab bar.
        QVERIFY(!rec.findText(QStringLiteral("Box title")));
        QVERIFY(!rec.findText(QStringLiteral("Board error!")));
        QVERIFY(!drewTabBar(rec));
        break;
    case ScreenPage::PreLoading:
        QVERIFY(rec.findImage(QStringLiteral(":/loading")));
        QVERIFY(!drewTabBar(rec));
        break;
    case ScreenPage::Settings:
        QVERIFY(rec.findText(QStringLiteral("Setting")));
        QVERIFY(!drewTabBar(rec));
        break;
    case ScreenPage::Tab:
        QVERIFY(drewTabBar(rec));
        break;
    // The power loss, serial log, calibration, test and filament pages replace both frames. Two of
    // their rows, the serial log and the colour test, also open the settings, so the missing
    // "Setting" title shows that the settings are not painted beneath them.
    default:
        QVERIFY(!drewTabBar(rec));
        QVERIFY(!rec.findText(QStringLiteral("Setting")));
        break;
    }

    // The tap lands on the Tune button, whose tab index is 1, and counts only if the tab changes.
    // The "print view -4" row goes from 3 to 1, so the bar was reached; the "message box" row
    // keeps its tab, so the box took the touch. The painted page does not settle this: both rows
    // paint the Tab page.
    const int tabBefore = frame.currentTab();
    fx.tap(frame.buttonTab2().getRect().center());
    QCOMPARE(frame.currentTab() == 1 && tabBefore != 1, tabBarReached);
}

// Opens the message box on one page after another and looks for its title in the recording. Power
// down and the lock screen must leave it out; the other pages in the table must draw it on top of
// whatever they show.
void Tests::messageBoxOnEveryPageButTwo()
{
    QFETCH(UiBuild, build);
    const struct
    {
        // The name is used only in the failure message, because the QTest row itself tells no more
        // than the build. The setter makes the page visible, and drawn says whether the box title
        // must be found.
        const char *name;
        Set set;
        bool drawn;
    } table[] = {
        {"power down", [](PaintWidget &s) { SystemInspector(s).showPowerDownPanel() = true; }, false},
        {"lock screen", [](PaintWidget &s) { SystemInspector(s).showScreenSaverPanel() = true; }, false},
        // The splash set again after the start: a page no input brings back.
        {"splash", [](PaintWidget &s) { FrameInspector(s).isPreLoading() = true; }, true},
        {"power loss", [](PaintWidget &s) { powerLossOffered(s, PowerLossFile()); }, true},
        {"serial log", [](PaintWidget &s) { SystemInspector(s).showSerialLogPanel() = true; }, true},
        {"settings", [](PaintWidget &s) { FrameInspector(s).showSettingPanel() = true; }, true},
        {"filament", [](PaintWidget &s) { FrameInspector(s).currentTab() = 2; UtilitiesInspector(s).showExtrudeRetractStep() = true; }, true},
        {"home", [](PaintWidget &) {}, true},
        {"print folder", [](PaintWidget &s) { FrameInspector(s).currentTab() = 3; PrintInspector(s).currentFolderView() = 2; }, true},
    };
    // A new screen for each row keeps the flags of one page from deciding the next: a power-down
    // flag left over from the first row would hide the box in the rows after it.
    for (const auto &row : table) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        started(s);
        showMessageBox(s);
        // The board error is raised together with the box, so the rows that expect the title also
        // show that the error panel does not take the box's place.
        frame.showBoardErrorPanel() = true;
        row.set(s);
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY2(bool(rec.findText(QStringLiteral("Box title"))) == row.drawn, row.name);
    }
}

// The tab frame: the tab's artwork and title, the header band, the tab bar
// and the gear; an unknown tab or Print view paints the frame alone.
void Tests::tabFrame()
{
    QFETCH(UiBuild, build);
    const bool portrait = build == UiBuild::Portrait;
    // The lower edge of the header band. The artwork starts at this y, and it also separates a
    // title in the band from the same word on a tab button.
    const int top = portrait ? 83 : 87;
    const struct
    {
        // An empty title means that nothing may be written in the band, and a null artwork means
        // that neither of the two tab pictures may appear. The view goes into currentFolderView;
        // -4 stands for a Print view the page does not know.
        int tab;
        int view;
        const char *title;
        const char *artwork;
    } table[] = {
        {0, 0, "Home", ":/en/1/tab-1"},   {1, 0, "Tune", nullptr},         {2, 0, "Utilities", ":/en/3/tab-3"},
        {3, 0, "Print", nullptr},         {3, -4, "Print", nullptr},      {4, 0, "", nullptr},
    };
    for (const auto &row : table) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        PrintInspector print(s);
        started(s);
        frame.currentTab() = row.tab;
        print.currentFolderView() = row.view;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        // The first fill must be the whole canvas in black, so that nothing of an earlier page
        // shows through where the tab paints nothing.
        QCOMPARE(rec.fills().first().rect, QRectF(0, 0, frame.paintWidth(), frame.paintHeight()));
        QCOMPARE(rec.fills().first().color, QColor(Qt::black));
        if (row.artwork) {
            const ImageItem *art = rec.findImage(QString::fromLatin1(row.artwork));
            QVERIFY(art);
            QCOMPARE(art->target.topLeft(), QPointF(0, top));
        } else {
            QVERIFY(!rec.findImage(QStringLiteral(":/en/1/tab-1")) && !rec.findImage(QStringLiteral(":/en/3/tab-3")));
        }
        // The title in the band (the tab buttons carry the same words below it).
        int titles = 0;
        // On the Home tab the word "Home" is expected exactly once above the band's edge, so a
        // title drawn twice fails too. For tab 4 the count must be 0, and even an empty text drawn
        // in the band would raise it.
        for (const TextItem &t : rec.texts())
            titles += t.text == QLatin1String(row.title) && t.baseline.y() < top;
        QCOMPARE(titles, *row.title ? 1 : 0);
        // The tab's title icon; the settings icon for an unknown tab.
        const QString icon = row.tab < 4 ? QStringLiteral(":/main/btn-tab%1-active").arg(row.tab + 1)
                                         : QStringLiteral(":/cn/setting/setting-inactive");
        bool iconInBand = false;
        // The name alone is not enough: for tab 4 the title icon uses the same picture as the
        // gear. The position limits accept only a picture inside the band that starts no further
        // right than 30 pixels past the middle.
        for (const ImageItem &i : rec.images())
            iconInBand |= i.name == icon && i.target.top() >= 30 && i.target.top() < top && i.target.left() < frame.paintWidth() / 2 + 30;
        QVERIFY2(iconInBand, qPrintable(icon));
        QVERIFY(rec.findImage(QStringLiteral(":/cn/setting/setting-inactive"))); // the gear
    }
    // The Home tab places the build plate under its artwork.
    ScreenFixture fx(build, QStringLiteral("en"));
    // The paint has to come before the position is read, because the build plate gets its place
    // while the Home tab is painted.
    started(fx.screen());
    fx.paint();
    QCOMPARE(SystemInspector(fx.screen()).imgBuildPlate().getPos(), portrait ? QPoint(555, 394) : QPoint(37, 808));
}

// Status icons from x 7: Wi-Fi, then Ethernet, then the print state, each
// 40 further on; the Wi-Fi icon by signal bars.
void Tests::headerStatusIcons()
{
    QFETCH(UiBuild, build);
    const struct
    {
        // The rows share one screen, so their order matters: the print goes from stopped to
        // running, to paused, back to running and to stopped, which takes reach through each of
        // its branches. The pause row needs the running print of the row before it.
        double signal; // -100: no Wi-Fi
        bool ethernet;
        PrintState print;
        // Icons in drawing order with their x. With all three the positions are 7, 47 and 87; a
        // missing icon leaves no hole, so Ethernet without Wi-Fi moves to 7.
        QStringList icons; // name@x
    } table[] = {
        {-100, true, PRINT_STOP, {"header-ethernet@7"}},
        {-45, true, PRINT_STOP, {"header-wifi-4@7", "header-ethernet@47"}},
        {-45, true, PRINT_RUN, {"header-wifi-4@7", "header-ethernet@47", "header-print@87"}},
        {-55, false, PRINT_PAUSED, {"header-wifi-3@7", "header-print-pause@47"}},
        {-100, false, PRINT_RUN, {"header-print@7"}},
        {-65, false, PRINT_STOP, {"header-wifi-2@7"}},
        {-70, false, PRINT_STOP, {"header-wifi-1@7"}},
        {-90, false, PRINT_STOP, {"header-wifi-1@7"}},
        {-100, false, PRINT_STOP, {}},
    };
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    NetworkInspector network(s);
    splashOver(s);
    // The print's state as the link reports it: a client's print started,
    // paused, resumed, stopped.
    const auto reach = [&](PrintState target) {
        // A state that already holds is left alone, so rows with the same print state do not send
        // the stop or start again. If the load fails, no start is tried and the comparison at the
        // end reports the state that was left.
        if (home.currentPrintState() == target)
            return;
        if (target == PRINT_STOP)
            s.onPrintStopCompleted(0, 0, 0, 0, 0, 0, 0);
        else if (target == PRINT_PAUSED)
            printPaused(s);
        else if (home.currentPrintState() == PRINT_PAUSED)
            s.onPrintResumeCompleted();
        else if (printLoaded(s))
            printRunning(s);
        QCOMPARE(home.currentPrintState(), target);
    };
    for (const auto &row : table) {
        // The connection flag and the signal are set together: -100 marks the row as unconnected,
        // and any stronger value counts as connected and picks the number of bars.
        network.wifiConnected() = row.signal > -100;
        network.currentSelectAP().signal = row.signal;
        network.localNetworkConnected() = row.ethernet;
        reach(row.print);
        RecordingDevice rec(fx.canvasSize());
        // Only the header painter is recorded, not the page, so the pictures in the recording are
        // just the status icons and the whole list can be compared.
        record(rec, [&](QPainter &p) { frame.drawHeader(p); });
        QStringList got;
        for (const ImageItem &i : rec.images()) {
            // Turns a picture into the table's form: ":/main/header-wifi-4" at 7.0 becomes
            // "header-wifi-4@7". A position off the whole pixel would keep its decimals and fail
            // the comparison.
            QCOMPARE(i.target.top(), 0.0);
            got << i.name.mid(QStringLiteral(":/main/").size()) + QLatin1Char('@') + QString::number(i.target.left());
        }
        QCOMPARE(got, row.icons);
    }
}

// The battery: outline, inside and terminal in the level's colour, one bar
// from 40 %, two from 60 %, three from 80 %; red below 60, orange below 80.
void Tests::headerBattery()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    // Left edge of the battery. The sample points below are offsets from it, so moving the battery
    // in the layout means changing this value alone.
    const int bx = build == UiBuild::Portrait ? 978 : 557;
    // The band colour differs from the three level colours, so a sampled pixel that still has it
    // was left unpainted by the battery.
    const QColor band(120, 0, 14), red(255, 0, 0), orange(255, 180, 0), white(255, 255, 255);
    const struct
    {
        // The values sit in pairs around the limits: 39 and 40 for the first bar, 59 and 60 for
        // the second bar and the change to orange, 79 and 80 for the third bar and the change to
        // white.
        int ratio;
        QColor colour;
        int bars;
    } table[] = {{0, red, 0}, {39, red, 0}, {40, red, 1}, {59, red, 1}, {60, orange, 2}, {79, orange, 2},
                 {80, white, 3}, {100, white, 3}};
    for (const auto &row : table) {
        system.filteredBatteryRatio() = row.ratio;
        // An image is used here because the test asks for the colour of single pixels. The band is
        // filled first, as drawHeader runs without the page that would paint a background under
        // it.
        const QImage img = render([&](QPainter &p) {
            p.fillRect(QRect(0, 0, frame.paintWidth(), 40), band);
            frame.drawHeader(p);
        }, fx.canvasSize());
        QCOMPARE(img.pixelColor(bx + 15, 8), row.colour);      // outline, top edge
        QCOMPARE(img.pixelColor(bx + 31, 14), row.colour);     // terminal
        QCOMPARE(img.pixelColor(bx + 1, 9), band);             // inside
        // The bars are 9 pixels apart, so the samples lie at bx + 6, bx + 15 and bx + 24. At 60
        // the first two must be orange and the third must still show the band.
        for (int bar = 0; bar < 3; ++bar)
            QCOMPARE(img.pixelColor(bx + 6 + 9 * bar, 15), bar < row.bars ? row.colour : band);
    }
}

// Icon, gap and title stay centred on the canvas; tab pages leave 20
// pixels, the settings icon (any other index) 7.
void Tests::headerTitleCentred()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    const int w = frame.paintWidth();
    const struct
    {
        int tab;
        const char *title;
        // The label gives both the expected picture and its width, so the test follows the artwork
        // if its size changes.
        const ImageLabel *icon;
        int gap;
    } table[] = {
        {0, "Home", &frame.tabHeaderIcon1(), 20},
        {3, "A much longer title for the print tab", &frame.tabHeaderIcon4(), 20},
        {4, "", &frame.settingHeaderIcon(), 7},
        {-1, "Setting", &frame.settingHeaderIcon(), 7},
    };
    int previousIconX = w;
    for (const auto &row : table) {
        RecordingDevice rec(fx.canvasSize());
        // The painter writes the x where the title starts into this variable. The -1 is no valid
        // start, so a painter that leaves it untouched fails the comparison below.
        int offset = -1;
        record(rec, [&](QPainter &p) {
            frame.drawHeaderBackground(row.tab, QString::fromLatin1(row.title), offset, 53, w, frame.paintHeight(), p);
        });
        const int iconW = row.icon->getSize().width();
        // The width comes from the recorded text, not from a separate font measurement, so the
        // check uses the font the painter really chose. Without a title it is 0, but the gap still
        // counts.
        const int titleW = *row.title ? qRound(rec.findText(QString::fromLatin1(row.title))->rect.width()) : 0;
        QCOMPARE(rec.images().size(), 1);
        QCOMPARE(rec.images().first().name, uiPixmapName(ComponentInspector::image(*row.icon)));
        const int x = qRound(rec.images().first().target.left());
        // Worked example: on a canvas 600 wide, an icon of 40, a gap of 20 and a title of 101 make
        // 161. Half of that is 80 in whole numbers, so the icon starts at 220 and the title at
        // 280.
        QCOMPARE(x, w / 2 - (iconW + row.gap + titleW) / 2);
        QCOMPARE(offset, x + iconW + row.gap);
        if (*row.title)
            QCOMPARE(qRound(rec.findText(QString::fromLatin1(row.title))->baseline.x()), offset);
        if (row.tab == 3)
            QVERIFY(x < previousIconX); // the longer title moved the icon left
        // Kept for the next row: the long Print title is compared with the shorter "Home" before
        // it, so these two rows must stay in this order.
        previousIconX = x;
        QCOMPARE(rec.fills().first().rect, QRectF(0, 0, w, build == UiBuild::Portrait ? 83 : 87));
    }
}

// Chinese: one line in the big number font 35 pixels under the picture;
// every other language two lines 25 and 75 under it.
void Tests::printCompletedOverlay()
{
    QFETCH(UiBuild, build);
    for (const QString &lang : QStringList{"cn", "en", "ru"}) {
        ScreenFixture fx(build, lang);
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        started(s);
        // The picture is placed by the test, so the expected text positions do not depend on where
        // the layout would put it.
        home.printFinishInfo().setData(QStringLiteral(":/main/screen-logo"), 100, 120);
        home.showPrintCompletedInfo() = true;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        // The picture ends at y 315. The Chinese line is therefore expected at 350, and the two
        // lines of the other languages at 340 and 390.
        const int bottom = 120 + 195;
        QList<const TextItem *> lines;
        // The page under the overlay is recorded as well, so its texts are filtered out by place
        // and by the two font sizes the overlay uses.
        for (const TextItem &t : rec.texts())
            if (t.rect.top() >= bottom && (t.pointSize == 23 || t.pointSize == 27))
                lines << &t;
        if (lang == QLatin1String("cn")) {
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines[0]->pointSize, 27.0);
            QCOMPARE(qRound(lines[0]->rect.top()), bottom + 35);
        } else {
            // The recorded box stands on the screen family's ascent; a line
            // of the companion's letters stands on its own, a pixel and
            // a bit taller.
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines[0]->pointSize, 23.0);
            QVERIFY2(qAbs(lines[0]->rect.top() - (bottom + 25)) <= 1.5, qPrintable(QString::number(lines[0]->rect.top())));
            QVERIFY2(qAbs(lines[1]->rect.top() - (bottom + 75)) <= 1.5, qPrintable(QString::number(lines[1]->rect.top())));
        }
        for (const TextItem *t : lines) {
            QCOMPARE(t->pen, QColor(Qt::white));
            QCOMPARE(qRound(t->rect.center().x()), frame.paintWidth() / 2);
        }
        // The whole canvas is dimmed first (alpha 240).
        bool dimmed = false;
        // The tab page under the overlay also fills the whole canvas, in solid black. The colour
        // is compared with its alpha so that this fill is not taken for the dimming.
        for (const FillItem &f : rec.fills())
            dimmed |= f.rect == QRectF(0, 0, frame.paintWidth(), frame.paintHeight()) && f.color == QColor(0, 0, 0, 240);
        QVERIFY(dimmed);
    }
}

// The folder page ends with at most one board: the firmware result box
// hides an open add-folder or rename board; the default build titles them.
void Tests::folderBoards()
{
    QFETCH(UiBuild, build);
    const bool portrait = build == UiBuild::Portrait;
    // The translucent white band belongs to both boards, so finding this rectangle in the fills
    // tells that a board was drawn, in the portrait build too, where the board has no title.
    const QRectF band = portrait ? QRectF(0, 106, 1024, 133) : QRectF(25, 222, 551, 250);
    const struct
    {
        bool add, rename, resultBox, directory;
        const char *title; // default build; null: no board
    } table[] = {
        {true, false, false, false, "Folder Name"},
        {false, true, false, false, "Rename File"},
        {false, true, false, true, "Rename Folder"},
        {true, false, true, false, nullptr},
        {false, true, true, false, nullptr},
    };
    for (const auto &row : table) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        PrintInspector print(s);
        SettingsInspector settings(s);
        started(s);
        frame.currentTab() = 3;
        print.currentFolderView() = 1;
        print.showAddFolderNamePanel() = row.add;
        print.showRenamePanel() = row.rename;
        // The title depends on what the path really is on disk, so both paths must exist:
        // QFileInfo reports a missing path as no directory, and the "Rename Folder" row would then
        // get the file title.
        print.selectRenameFile() = QFileInfo(row.directory ? applicationPath : printStatCfgFileName);
        if (row.resultBox) {
            settings.firmUpdateResultBox().setData(100, 100, 400, 200, frame.paintWidth(), frame.paintHeight());
            settings.firmUpdateResultBox().init(&frame.tab1_numberFont(), 200);
            settings.firmUpdateResultBox().setText(QStringLiteral("Firmware result"), QString());
            settings.firmUpdateResultBox().setVisible(true);
        }
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        bool banded = false;
        for (const FillItem &f : rec.fills())
            banded |= f.rect == band && f.color == QColor(255, 255, 255, 128);
        // In the last two rows the add or rename flag stays set while the result box is open, so a
        // missing band shows that the box suppresses the board and not that the board was closed.
        QCOMPARE(banded, row.title != nullptr);
        QCOMPARE(bool(rec.findText(QStringLiteral("Firmware result"))), row.resultBox);
        if (row.title) {
            const TextItem *title = rec.findText(QString::fromLatin1(row.title));
            // The title must be there in the default build and absent in portrait, hence the
            // comparison with the build and not a plain check that it was found.
            QCOMPARE(bool(title), !portrait);
            if (title)
                QCOMPARE(qRound(title->rect.left()), 43);
        }
    }
}

// The cursor marks the point the touch stored: under the finger on the
// panel, the default build's turn included.
void Tests::cursorUnderTheFinger()
{
    QFETCH(UiBuild, build);
    ScreenSetup setup;
    setup.build = build;
    setup.cursor = true;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    started(s);
    const QPoint canvas(300, 200);
    fx.tap(canvas);
    QCOMPARE(frame.mouseCursorPos(), canvas);
    // The grab shows the picture as it lies on the panel, after the default build's turn, so the
    // canvas point has to go through panelPoint before pixels are compared.
    const QImage panel = fx.grab();
    const QPoint finger = panelPoint(canvas, build);
    const QColor blue(0, 0, 255);
    // The disc around the point, the cross through it.
    KWQ_VERIFY_PIXEL(panel, finger + QPoint(5, 5), blue);
    KWQ_VERIFY_PIXEL(panel, finger + QPoint(-5, -5), blue);
    // The cross is an antialiased line over the disc: red shows through.
    QVERIFY(panel.pixelColor(finger + QPoint(10, 0)).red() > 100);
    // The disc's own blue has no red in it, so a red part above 100 at 10 pixels straight beside
    // or above the point can only come from the cross.
    QVERIFY(panel.pixelColor(finger + QPoint(0, -10)).red() > 100);
    // This point lies about 28 pixels from the centre, outside the disc, which shows that the blue
    // is a mark of limited size and not the colour of the page.
    QVERIFY(panel.pixelColor(finger + QPoint(20, 20)) != blue);
    // Without the option nothing is drawn there.
    showCursor = false;
    // The same pixel was blue in the first grab, and no touch lies between the two, so the
    // difference comes from the option alone.
    QVERIFY(fx.grab().pixelColor(finger + QPoint(5, 5)) != blue);
}

// Rows that raise several flags at once fix the order of the pages: the flag of the expected page
// is set together with flags of pages that must give way to it. Other rows set a single flag and
// show whether a panel on the Tab page blocks the tab bar or lets the tap through.
void Tests::pageTable_data()
{
    // The columns have to be added before the first row, and in the order in which the loop at the
    // end streams the values.
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<bool>("factory");
    QTest::addColumn<Set>("set");
    QTest::addColumn<ScreenPage>("page");
    QTest::addColumn<bool>("tabBarReached");
    const struct
    {
        const char *name;
        bool factory;
        Set set;
        ScreenPage page;
        bool reached;
    } rows[] = {
        // The splash is set again after the start: the page order's clause
        // alone, as no input brings the splash back.
        {"power down over all", false,
         [](PaintWidget &s) {
             // The screen saver, splash, message box and board error are all wanted at the same
             // time, so the power-down page has to win over each of them. pageTable then looks for
             // the box and error texts to see that neither is painted over it.
             FrameInspector frame(s);
             SystemInspector system(s);
             system.showPowerDownPanel() = true;
             system.showScreenSaverPanel() = true;
             frame.isPreLoading() = true;
             showMessageBox(s);
             frame.showBoardErrorPanel() = true;
         },
         ScreenPage::PowerDown, false},
        {"lock screen over splash", false, [](PaintWidget &s) { SystemInspector(s).showScreenSaverPanel() = true; FrameInspector(s).isPreLoading() = true; },
         ScreenPage::ScreenSaver, false},
        {"splash", false, [](PaintWidget &s) { FrameInspector(s).isPreLoading() = true; SystemInspector(s).showPowerLossPanel() = true; },
         ScreenPage::PreLoading, false},
        {"power loss", false, [](PaintWidget &s) { SystemInspector(s).showPowerLossPanel() = true; SystemInspector(s).showSerialLogPanel() = true; },
         ScreenPage::PowerLoss, false},
        {"serial log over settings", false, [](PaintWidget &s) { SystemInspector(s).showSerialLogPanel() = true; FrameInspector(s).showSettingPanel() = true; },
         ScreenPage::SerialLog, false},
        {"calibration", false, [](PaintWidget &s) { UtilitiesInspector(s).enableCalibrateMode() = true; UtilitiesInspector(s).showCalibrationPanel() = true; },
         ScreenPage::Calibration, false},
        {"calibration not offered", false, [](PaintWidget &s) { UtilitiesInspector(s).showCalibrationPanel() = true; }, ScreenPage::Tab, true},
        {"colour test outside factory mode", false, [](PaintWidget &s) { SystemInspector(s).showScreenColorTestPanel() = true; },
         ScreenPage::Tab, true},
        {"touch test outside factory mode", false, [](PaintWidget &s) { SystemInspector(s).showScreenTouchTestPanel() = true; },
         ScreenPage::Tab, true},
        {"colour test", true, [](PaintWidget &s) { SystemInspector(s).showScreenColorTestPanel() = true; FrameInspector(s).showSettingPanel() = true; },
         ScreenPage::ColorTest, false},
        {"touch test", true, [](PaintWidget &s) { SystemInspector(s).showScreenTouchTestPanel() = true; }, ScreenPage::TouchTest, false},
        {"settings over the filament panel", false,
         [](PaintWidget &s) { FrameInspector(s).showSettingPanel() = true; FrameInspector(s).currentTab() = 2; UtilitiesInspector(s).showExtrudeRetractPanel() = true; },
         ScreenPage::Settings, false},
        {"pre-load step alone", false, [](PaintWidget &s) { FrameInspector(s).currentTab() = 2; UtilitiesInspector(s).showPreExtrudeStep() = true; },
         ScreenPage::FilamentPanel, false},
        {"pre-load step on another tab", false, [](PaintWidget &s) { FrameInspector(s).currentTab() = 0; UtilitiesInspector(s).showPreExtrudeStep() = true; },
         ScreenPage::Tab, false},
        {"home", false, [](PaintWidget &) {}, ScreenPage::Tab, true},
        {"tab 4", false, [](PaintWidget &s) { FrameInspector(s).currentTab() = 4; }, ScreenPage::Tab, true},
        {"print view -4", false, [](PaintWidget &s) { FrameInspector(s).currentTab() = 3; PrintInspector(s).currentFolderView() = -4; }, ScreenPage::Tab, true},
        {"message box", false, [](PaintWidget &s) { showMessageBox(s); }, ScreenPage::Tab, false},
        {"board error", false, [](PaintWidget &s) { FrameInspector(s).showBoardErrorPanel() = true; }, ScreenPage::Tab, false},
        {"copy and move box", false, [](PaintWidget &s) { PrintInspector(s).copymoveMessageBox().setVisible(true); }, ScreenPage::Tab, true},
        {"notification strip", false, [](PaintWidget &s) { SystemInspector(s).showNotifyPanel() = true; }, ScreenPage::Tab, true},
        {"network details", false, [](PaintWidget &s) { NetworkInspector(s).showWifiInfoPanel() = true; }, ScreenPage::Tab, false},
        {"file loading", false, [](PaintWidget &s) { QVERIFY(printRequested(s)); }, ScreenPage::Tab, false},
        {"print starting", false, [](PaintWidget &s) { QVERIFY(printLoaded(s)); }, ScreenPage::Tab, false},
        {"print completed", false, [](PaintWidget &s) { HomeInspector(s).showPrintCompletedInfo() = true; }, ScreenPage::Tab, false},
        {"file pop-up", false, [](PaintWidget &s) { FrameInspector(s).currentTab() = 3; PrintInspector(s).currentFolderView() = 1; PrintInspector(s).showPopupPanel() = true; },
         ScreenPage::Tab, false},
    };
    // Crosses the table with the builds and puts the build's name into the row's tag. QTest keeps
    // its own copies of the setters, which capture nothing, so the local table may go away when
    // this function returns.
    for (UiBuild b : allBuilds())
        for (const auto &row : rows)
            QTest::newRow(qPrintable(buildName(b) + QLatin1Char(' ') + QLatin1String(row.name)))
                << b << row.factory << row.set << row.page << row.reached;
}

// QTest finds its tests through the private slots and pairs a slot with the one of the same name
// ending in _data. A new test in PaintTests therefore needs both slots here; without the data
// slot, fetching "build" finds no column.
class TestScreenPaint : public QObject
{
    Q_OBJECT
private slots:
    void pageTable_data() { Tests::pageTable_data(); }
    void pageTable() { Tests::pageTable(); }
    void messageBoxOnEveryPageButTwo_data() { addBuilds(); }
    void messageBoxOnEveryPageButTwo() { Tests::messageBoxOnEveryPageButTwo(); }
    void tabFrame_data() { addBuilds(); }
    void tabFrame() { Tests::tabFrame(); }
    void headerStatusIcons_data() { addBuilds(); }
    void headerStatusIcons() { Tests::headerStatusIcons(); }
    void headerBattery_data() { addBuilds(); }
    void headerBattery() { Tests::headerBattery(); }
    void headerTitleCentred_data() { addBuilds(); }
    void headerTitleCentred() { Tests::headerTitleCentred(); }
    void printCompletedOverlay_data() { addBuilds(); }
    void printCompletedOverlay() { Tests::printCompletedOverlay(); }
    void folderBoards_data() { addBuilds(); }
    void folderBoards() { Tests::folderBoards(); }
    void cursorUnderTheFinger_data() { addBuilds(); }
    void cursorUnderTheFinger() { Tests::cursorUnderTheFinger(); }
};

// The moc output is included after this line because a Q_OBJECT class declared in a .cpp file
// needs its generated code in the same translation unit.
KWQ_SCREEN_TEST_MAIN(TestScreenPaint)
#include "tst_screenpaint.moc"
