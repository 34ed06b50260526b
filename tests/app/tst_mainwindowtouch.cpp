// The Home, Tune and Utilities pages end to end: the screen in the real
// main window, the printer link on its thread and the simulated board,
// touched with synthesised presses and releases, in both screen builds.
// Pause, resume and stop from the Home overlay (each sequence reaches the
// board once, the page waits deaf and unrepainted until the link reports,
// then offers the other operation); the Home wait ended at its limit when
// the board never answers; Tune rows typed on the keypad reaching the
// board; filament load and unload heating the nozzle, offering the start
// only within a degree, stepping the extruder until OK, and refused while
// a print runs; and a paused print's filament change and changed values,
// which reach the board while it stays paused.
//
// While a check needs the page to stay waiting, the board is held silent:
// what the link writes meanwhile waits in the board's input and is carried
// out, in order, once it speaks again.

#include "componentinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "systeminspector.h"
#include "tuneinspector.h"
#include "utilitiesinspector.h"
#include "steppedclock.h"
#include "windowprint.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using kwqapp::TestWindow;
using kwqtest::waitFor;


struct TouchTests {
    static void pauseResumeStop_data();
    static void pauseResumeStop();
    static void waitEndsAtItsLimit();
    static void tuneRowsReachTheBoard_data();
    static void tuneRowsReachTheBoard();
    static void filamentOnTheBoard_data();
    static void filamentOnTheBoard();
    static void loadRefusedWhilePrinting();
    static void filamentChangeWhilePaused();
    static void valuesChangedWhilePaused();

    // ---- the window ----

    // A window of the build on the plugged-in board, its splash over once
    // the link is up, shown as the device shows it.
    static bool openWindow(std::unique_ptr<TestWindow> &w, UiBuild build, simboard::SimBoard &board)
    {
        if (!kwqscreen::useBuild(build) || !linktest::plugIn(board))
            return false;
        w = std::make_unique<TestWindow>(build);
        PaintWidget &s = w->screen();
        FrameInspector frame(s);
        if (!waitFor([&] { return frame.isSerialConnected(); }))
            return false;
        frame.endSplash();
        w->window->show();
        return true;
    }

    // Run fn on the link's thread and wait for it: the link has finished
    // the pass it was in, and what that pass emitted is queued here.
    static bool onLink(TestWindow &w, const std::function<void(SerialManagerTask &)> &fn)
    {
        SerialManagerTask *link = w.in().link();
        const bool ok = link && QMetaObject::invokeMethod(
                                    link, [link, fn] { fn(*link); }, Qt::BlockingQueuedConnection);
        QCoreApplication::sendPostedEvents();
        return ok;
    }

    // The print file printing on the board.
    static bool startPrint(TestWindow &w, simboard::SimBoard &board)
    {
        PaintWidget &s = w.screen();
        HomeInspector home(s);
        kwqapp::requestPrint(w);
        return waitFor([&] { return home.isPrinting() && home.currentPrintState() == PRINT_RUN
                                    && linktest::printLines(board).size() > 20; },
                       30000);
    }

    // Hold the board silent; true once the hold is in effect (a line it
    // sent after the switch reached the link) and the link is idle.
    static bool holdBoard(TestWindow &w, simboard::SimBoard &board)
    {
        static int holds = 0;
        const QString mark = QStringLiteral("echo:hold %1").arg(++holds);
        board.setSilent(true);
        board.sendLine(mark.toStdString());
        const bool seen = waitFor([&] {
            QList<SerialLog::SerialLogItem> items;
            w.log->getLogNonBlocked(items);
            return std::any_of(items.begin(), items.end(),
                               [&](const SerialLog::SerialLogItem &i) { return i.info == mark; });
        });
        return seen && onLink(w, [](SerialManagerTask &) {});
    }

    // ---- touch and paint ----

    static void paint(PaintWidget &s)
    {
        QImage image(PaintWidgetInspector::canvasOf(s), QImage::Format_RGB32);
        QPainter painter(&image);
        PaintWidgetInspector::paintCanvas(s, painter);
    }
    static bool drew(PaintWidget &s, const QString &text)
    {
        kwqscreen::RecordingDevice rec(PaintWidgetInspector::canvasOf(s));
        kwqscreen::record(rec, [&](QPainter &p) { PaintWidgetInspector::paintCanvas(s, p); });
        return rec.findText(text) != nullptr;
    }
    // Paint (buttons are placed by the paint), then tap the point.
    static void tapAt(PaintWidget &s, const QPoint &point)
    {
        paint(s);
        kwqscreen::tap(&s, point);
    }
    // The button's centre is read after the paint that places it: a button
    // just shown (the filament start once the nozzle is hot) may not have
    // been painted where it goes yet.
    static void tapButton(PaintWidget &s, const ImageButton &b)
    {
        paint(s);
        kwqscreen::tap(&s, kwqscreen::ScreenFixture::centreOf(b));
    }
    // Digits and "." on a number keyboard.
    static void typeKeys(PaintWidget &s, NumberKeyboard &board, const QString &keys)
    {
        for (QChar c : keys)
            tapAt(s, ComponentInspector::pos(board) + kwqscreen::ScreenFixture::centreOf(ComponentInspector::buttons(board)[kwqscreen::numberKeyOf(c) - 1]));
    }

    // Pause through the overlay over the preview and wait for the link's
    // report; false when the page still waits after 30 s.
    static bool pauseAndWait(PaintWidget &s)
    {
        HomeInspector home(s);
        tapButton(s, home.buttonModelView());
        tapButton(s, home.buttonPrintPause());
        return kwqtest::waitFor([&] { return !home.isWaitingOperation(); }, 30000);
    }

    // Open the overlay over the preview (it offers `offer`), then tap the
    // operation: the page waits with `box`, and taps on the preview, a
    // gauge and the layer switch change and repaint nothing.
    static void operate(PaintWidget &s, ImageButton &operation, const QString &offer, const QString &box)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        tapButton(s, home.buttonModelView());
        QVERIFY(home.showPrintOperation());
        paint(s);
        QCOMPARE(home.buttonPrintPause().getText(), offer);
        tapButton(s, operation);
        QVERIFY(home.isWaitingOperation());
        QVERIFY(frame.waitTimer().isActive());
        QVERIFY(drew(s, box));
        // The busy animation's timer is stopped so that only the taps could
        // repaint; the link's report ends the wait either way.
        frame.waitTimer().stop();
        for (const ImageButton *b : {&home.buttonModelView(), &home.circleButton1(), &home.buttonToggleLayerData()}) {
            paint(s);
            const QPoint at = kwqscreen::ScreenFixture::centreOf(*b);
            QCOMPARE(kwqscreen::countRepaints(s, [&] { kwqscreen::tap(&s, at); }), 0);
        }
        QVERIFY(!home.showPrintOperation() && !home.showTab1ParamChangePanel() && !home.showLayerData());
        QVERIFY(home.isWaitingOperation());
    }
};
using Tests = TouchTests;

namespace {

// One row per build.
void buildRows()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : kwqscreen::allBuilds())
        QTest::newRow(qPrintable(kwqscreen::buildName(b))) << b;
}

// A board quick enough for whole prints, slow enough that a print of
// LONG_PRINT lines outlasts the test.
constexpr int LONG_PRINT = 10000;

// A nozzle heating from room temperature at the board's pace: half way
// and past 215 °C.
constexpr qint64 HALF_HEAT_MS = 30000;
constexpr qint64 FULL_HEAT_MS = 70000;

simboard::Options printingBoard()
{
    simboard::Options o = linktest::quickBoard();
    o.turnaroundMs = 1;
    return o;
}

// What the board carried out (temperature probes left out), each as
// "<line>:<text>" or "-:<text>".
QStringList carriedOut(const simboard::SimBoard &board, bool withProbes = false)
{
    QStringList out;
    for (const std::string &e : linktest::executedStream(board, withProbes))
        out << QString::fromStdString(e);
    return out;
}

int countOf(const QStringList &list, const QString &entry)
{
    return int(list.count(entry));
}

// Indexes of the entries containing `part`.
QList<int> indexesOf(const QStringList &list, const QString &part)
{
    QList<int> out;
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).contains(part))
            out << i;
    return out;
}

// A numbered operation command as the board records it: "<n>:<text> N<n>".
QString numbered(int n, const QString &text)
{
    return QStringLiteral("%1:%2 N%1").arg(n).arg(text);
}

// The renumbering line numbered n: "<n>:M110 N<n>".
QString renumbering(int n)
{
    return QStringLiteral("%1:M110 N%1").arg(n);
}

int lineOf(const QString &entry)
{
    return entry.section(QLatin1Char(':'), 0, 0).toInt();
}

} // namespace

void Tests::pauseResumeStop_data()
{
    buildRows();
}

// Pause, resume and stop through the overlay while the board prints: each
// operation's sequence reaches the board once and in place, the page waits
// until the link reports, then offers the other operation.
void Tests::pauseResumeStop()
{
    QFETCH(UiBuild, build);
    kwqapp::freshApplication(build == UiBuild::Portrait);
    linktest::PrintFile print;
    QVERIFY(print.load(linktest::makePrint(LONG_PRINT)));
    simboard::SimBoard board(printingBoard());
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, build, board));
    PaintWidget &s = w->screen();
    HomeInspector home(s);
    // The holds last as long as the checks take: the link must not give
    // the silent board up meanwhile.
    QVERIFY(onLink(*w, [](SerialManagerTask &t) { LinkInspector(t).setAckSilenceTimeout(60000); }));
    QVERIFY(startPrint(*w, board));

    // Pause: print lines up to p - 1, then the sequence numbered from p,
    // then the renumbering back to p - 2 with its position report; nothing
    // more while paused.
    QVERIFY(holdBoard(*w, board));
    operate(s, home.buttonPrintPause(), QStringLiteral("Pause Print"), QStringLiteral("Pausing Print..."));
    if (QTest::currentTestFailed())
        return;
    board.setSilent(false);
    QVERIFY(waitFor([&] { return !home.isWaitingOperation(); }, 30000));
    QCOMPARE(home.currentPrintState(), PRINT_PAUSED);
    QVERIFY(home.isPrinting());
    QVERIFY(onLink(*w, [](SerialManagerTask &) {}));
    const QStringList paused = carriedOut(board);
    const QList<int> waits = indexesOf(paused, QStringLiteral("M400"));
    QCOMPARE(waits.size(), 1);
    const int at = waits.front();
    const int p = lineOf(paused.at(at)) - 1;
    QVERIFY2(at >= 2 && p >= 2, qPrintable(paused.mid(0, at + 1).join(QLatin1Char('|'))));
    QCOMPARE(paused.at(at - 2), QString::fromStdString(linktest::entry(p - 1, print.lines.at(size_t(p - 1)))));
    QCOMPARE(paused.mid(at - 1), (QStringList{numbered(p, "M105"), numbered(p + 1, "M400"), numbered(p + 2, "M114"),
                                              numbered(p + 3, "G0 F4200 X5 Y5"),
                                              renumbering(p - 2),
                                              numbered(p - 1, "M114")}));

    // Resume: the resume list numbered from p, the renumbering, then the
    // print goes on with line p.
    QVERIFY(holdBoard(*w, board));
    operate(s, home.buttonPrintPause(), QStringLiteral("Resume Print"), QStringLiteral("Resuming Print..."));
    if (QTest::currentTestFailed())
        return;
    board.setSilent(false);
    QVERIFY(waitFor([&] { return !home.isWaitingOperation(); }, 30000));
    QCOMPARE(home.currentPrintState(), PRINT_RUN);
    QVERIFY(waitFor([&] { return carriedOut(board).size() > paused.size() + 7; }, 30000));
    const QStringList resumed = carriedOut(board).mid(paused.size());
    QCOMPARE(resumed.mid(0, 2), (QStringList{numbered(p, "T0"), numbered(p + 1, "G1 F4200")}));
    QVERIFY2(resumed.at(2).startsWith(QStringLiteral("%1:G1 X").arg(p + 2)), qPrintable(resumed.at(2)));
    QVERIFY2(resumed.at(3).startsWith(QStringLiteral("%1:G92 E").arg(p + 3)), qPrintable(resumed.at(3)));
    QVERIFY2(resumed.at(4).startsWith(QStringLiteral("%1:G0 F").arg(p + 4)), qPrintable(resumed.at(4)));
    QCOMPARE(resumed.mid(5, 3), (QStringList{renumbering(p - 2),
                                             numbered(p - 1, "M114"),
                                             QString::fromStdString(linktest::entry(p, print.lines.at(size_t(p))))}));
    QCOMPARE(indexesOf(carriedOut(board), QStringLiteral("G1 F4200")).size(), 1);

    // Stop: the print lines end, the stop sequence follows once; the page
    // leaves the print.
    QVERIFY(holdBoard(*w, board));
    operate(s, home.buttonPrintStop(), QStringLiteral("Pause Print"), QStringLiteral("Stopping Print..."));
    if (QTest::currentTestFailed())
        return;
    board.setSilent(false);
    QVERIFY(waitFor([&] { return !home.isWaitingOperation(); }, 30000));
    QCOMPARE(home.currentPrintState(), PRINT_STOP);
    QVERIFY(!home.isPrinting());
    const QString last = QStringLiteral("M117 Stop printing file");
    QVERIFY(waitFor([&] { return !indexesOf(carriedOut(board), last).isEmpty(); }));
    QVERIFY(onLink(*w, [](SerialManagerTask &) {}));
    const QStringList all = carriedOut(board);
    QCOMPARE(countOf(all, renumbering(0)), 1);
    const QStringList stopped = all.mid(all.indexOf(renumbering(0)) + 1);
    QCOMPARE(stopped.front(), numbered(1, "M400"));
    QVERIFY2(stopped.size() == 10 || stopped.size() == 13, qPrintable(stopped.join(QLatin1Char('|'))));
    const int k = int(stopped.size()) - 9 + 1;
    QCOMPARE(stopped.mid(stopped.size() - 9),
             (QStringList{numbered(k, "G92 E0"), numbered(k + 1, "G0 F4200 X5 Y5"), numbered(k + 2, "M221 T0 S100"),
                          numbered(k + 3, "M221 T1 S100"), numbered(k + 4, "M104 T0 S0"),
                          numbered(k + 5, "M104 T1 S0"), numbered(k + 6, "M140 S0"), numbered(k + 7, "M84"),
                          numbered(k + 8, last)}));
    QVERIFY(linktest::printLines(board).size() < size_t(LONG_PRINT));
}

// A board that never answers the pause: at the limit, on the stepped
// clock, the wait ends with the message and the page takes taps again.
void Tests::waitEndsAtItsLimit()
{
    kwqapp::freshApplication();
    QVERIFY(kwqtest::writeFile(kwqapp::PRINT_PATH, linktest::makePrint(LONG_PRINT)));
    RunningClock clock;
    simboard::SimBoard board(printingBoard());
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, UiBuild::Default, board));
    PaintWidget &s = w->screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    SystemInspector system(s);
    QVERIFY(startPrint(*w, board));

    // The monotonic clock stands still from here (the link's silence
    // watch included) and moves only when stepped.
    QVERIFY(holdBoard(*w, board));
    clock.hold();
    tapButton(s, home.buttonModelView());
    tapButton(s, home.buttonPrintPause());
    QVERIFY(home.isWaitingOperation());
    const qint64 limitMs = 15 * 60 * 1000;
    clock.advance(limitMs - 1);
    QTimerEvent tick(PaintWidgetInspector::timer(s, ScreenTimer::Wait).timerId());
    QCoreApplication::sendEvent(&s, &tick);
    QVERIFY(home.isWaitingOperation());
    QVERIFY(!system.messageBox().isVisible());
    clock.advance(1);
    // The busy animation's own tick sees the limit.
    QVERIFY(waitFor([&] { return !home.isWaitingOperation(); }));
    QVERIFY(!frame.waitTimer().isActive());
    QVERIFY(system.messageBox().isVisible());
    QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("The operation did not complete."));

    // The box closes by its button and the page answers again; with no
    // report the print is still running as far as it knows, so the
    // overlay offers the pause again.
    tapAt(s, system.messageBox().closeButtonPos() + QPoint(10, 10));
    QVERIFY(!system.messageBox().isVisible());
    tapButton(s, home.buttonModelView());
    QVERIFY(home.showPrintOperation());
    paint(s);
    QCOMPARE(home.buttonPrintPause().getText(), QStringLiteral("Pause Print"));
    clock.run();
    board.setSilent(false);
}

void Tests::tuneRowsReachTheBoard_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("extruders");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("value"); // what the board holds: 0..2 nozzle 1, 2, bed target; 3 fan
    QTest::addColumn<double>("expected");
    QTest::newRow("default left nozzle 215") << UiBuild::Default << 2 << false << 0 << "215" << "M104 T0 S215" << 0
                                             << 215.0;
    QTest::newRow("portrait right nozzle 200")
        << UiBuild::Portrait << 2 << false << 1 << "200" << "M104 T1 S200" << 1 << 200.0;
    QTest::newRow("portrait bed 60") << UiBuild::Portrait << 2 << false << 2 << "60" << "M140 S60" << 2 << 60.0;
    QTest::newRow("default one extruder: second row is the bed")
        << UiBuild::Default << 1 << false << 1 << "60" << "M140 S60" << 2 << 60.0;
    QTest::newRow("default fan 100 %") << UiBuild::Default << 2 << false << 4 << "100" << "M106 S255" << 3 << 255.0;
    QTest::newRow("portrait fan 50 % while printing")
        << UiBuild::Portrait << 2 << true << 4 << "50" << "M106 S128" << 3 << 128.0;
    QTest::newRow("default left nozzle while printing")
        << UiBuild::Default << 2 << true << 0 << "215" << "M104 T0 S215" << 0 << 215.0;
}

// A Tune row opened by a tap, its value typed on the keypad and OK: the
// one line reaches the board, which holds the value.
void Tests::tuneRowsReachTheBoard()
{
    QFETCH(UiBuild, build);
    QFETCH(int, extruders);
    QFETCH(bool, printing);
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(QString, line);
    QFETCH(int, value);
    QFETCH(double, expected);
    kwqapp::freshApplication(build == UiBuild::Portrait);
    globalCfg.extruderCount = extruders;
    QVERIFY(kwqtest::writeFile(kwqapp::PRINT_PATH, linktest::makePrint(LONG_PRINT)));
    simboard::Options o = printingBoard();
    o.extruders = extruders;
    simboard::SimBoard board(o);
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, build, board));
    PaintWidget &s = w->screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    TuneInspector tune(s);
    if (printing)
        QVERIFY(startPrint(*w, board));

    tapButton(s, frame.buttonTab2());
    QCOMPARE(frame.currentTab(), 1);
    tapAt(s, kwqscreen::rowCentre(tune.listParams(), row));
    QVERIFY(home.showParamChangePanel());
    typeKeys(s, tune.paramValueBoard(), keys);
    QCOMPARE(tune.paramValueEdit().getText(), keys);
    tapButton(s, tune.buttonChangeParamOK());
    QVERIFY(!home.showParamChangePanel());

    const QString entry = QStringLiteral("-:") + line;
    QVERIFY2(waitFor([&] { return countOf(carriedOut(board), entry) == 1; }, 30000),
             qPrintable(carriedOut(board).filter(QRegularExpression("^-:M1")).join(QLatin1Char('|'))));
    const simboard::Machine m = board.machine();
    QCOMPARE(value < 3 ? m.target[value] : m.fan, expected);
    QCOMPARE(home.isPrinting(), printing);
}

void Tests::filamentOnTheBoard_data()
{
    buildRows();
}

// Load and unload against a board that heats at its own pace: the
// nozzle's line, the start offered only within a degree of the selected
// temperature, extrusion steps until OK, the cool-down after; an unload
// offers the pre-load beside the start.
void Tests::filamentOnTheBoard()
{
    QFETCH(UiBuild, build);
    kwqapp::freshApplication(build == UiBuild::Portrait);
    globalCfg.coolDownAfterLoadUnload = true;
    // The board heats at its own pace, about a minute from room
    // temperature to 215 °C, on the clock of the whole process, which the
    // test moves on past the minute. The clock outlives the board and the
    // window.
    RunningClock clock;
    simboard::Options o = linktest::quickBoard();
    o.timeScale = 1.0;
    simboard::SimBoard board(o);
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, build, board));
    PaintWidget &s = w->screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    UtilitiesInspector utilities(s);
    tapButton(s, frame.buttonTab3());
    QCOMPARE(frame.currentTab(), 2);
    QCOMPARE(utilities.extrudeRetractTemperaturesLeft().value(utilities.comboSelectFilamentLeft().getCurrentPage()), 215);

    // Load: the nozzle line, the start hidden while the nozzle heats (half
    // a minute on: some 115 °C, and the real seconds the test takes add a
    // few degrees each), offered once it is within a degree.
    tapButton(s, utilities.buttonExtrudeLeft());
    QVERIFY(utilities.showExtrudeRetractPanel());
    QVERIFY(!utilities.buttonStartExtrudeRetract().isVisible());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M104 T0 S215") == 1; }));
    clock.advance(HALF_HEAT_MS);
    QVERIFY2(waitFor([&] { return home.extruderTemp1() > 30; }), qPrintable(QString::number(home.extruderTemp1())));
    QVERIFY2(home.extruderTemp1() < 210, qPrintable(QString::number(home.extruderTemp1())));
    QVERIFY(!utilities.buttonStartExtrudeRetract().isVisible());
    clock.advance(FULL_HEAT_MS - HALF_HEAT_MS);
    QVERIFY(waitFor([&] { return utilities.buttonStartExtrudeRetract().isVisible(); }, 30000));
    QVERIFY2(qAbs(home.extruderTemp1() - 215) <= 1, qPrintable(QString::number(home.extruderTemp1())));
    QVERIFY(!utilities.buttonPreExtrude().isVisible());

    // Start: the extruder steps on the board; OK stops them and cools the
    // nozzle, and no step follows.
    auto steps = [&](const QStringList &done) { return done.filter(QStringLiteral("-:G1 E")).size(); };
    tapButton(s, utilities.buttonStartExtrudeRetract());
    QVERIFY(utilities.showExtrudeRetractStep());
    QVERIFY(waitFor([&] { return steps(carriedOut(board)) >= 3; }, 30000));
    QVERIFY(carriedOut(board).contains(QStringLiteral("-:T0")));
    tapButton(s, utilities.buttonExitExtrudeRetract());
    QVERIFY(!utilities.showExtrudeRetractStep() && !utilities.showExtrudeRetractPanel());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M104 T0 S0") == 1; }));
    // A temperature probe after the cool-down line: the link went on
    // talking to the board, and sent it no step.
    QVERIFY(waitFor(
        [&] {
            const QStringList done = carriedOut(board, true);
            return done.lastIndexOf(QStringLiteral("-:M105")) > done.indexOf(QStringLiteral("-:M104 T0 S0"));
        },
        30000));
    const QStringList done = carriedOut(board);
    QCOMPARE(steps(done.mid(done.indexOf(QStringLiteral("-:M104 T0 S0")))), 0);
    QCOMPARE(board.machine().target[0], 0.0);

    // Unload: heated again, the start and the pre-load both offered.
    tapButton(s, utilities.buttonRetractLeft());
    QVERIFY(utilities.showExtrudeRetractPanel() && !utilities.isExtrudeMode());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M104 T0 S215") == 2; }));
    clock.advance(FULL_HEAT_MS);
    QVERIFY(waitFor([&] { return utilities.buttonStartExtrudeRetract().isVisible(); }, 30000));
    QVERIFY(utilities.buttonPreExtrude().isVisible());
    QVERIFY(qAbs(home.extruderTemp1() - 215) <= 1);
    tapButton(s, utilities.buttonCancelExtrudeRetract());
    QVERIFY(!utilities.showExtrudeRetractPanel());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M104 T0 S0") == 2; }));
}

// While the board prints, Load asks nothing: the printing message shows
// and no panel opens.
void Tests::loadRefusedWhilePrinting()
{
    kwqapp::freshApplication();
    QVERIFY(kwqtest::writeFile(kwqapp::PRINT_PATH, linktest::makePrint(LONG_PRINT)));
    simboard::SimBoard board(printingBoard());
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, UiBuild::Default, board));
    PaintWidget &s = w->screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    UtilitiesInspector utilities(s);
    SystemInspector system(s);
    QVERIFY(startPrint(*w, board));
    tapButton(s, frame.buttonTab3());
    QCOMPARE(frame.currentTab(), 2);
    QSignalSpy sent(&s, &PaintWidget::sendCommands);
    tapButton(s, utilities.buttonExtrudeLeft());
    QVERIFY(system.messageBox().isVisible());
    QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("Another file is printing, please wait."));
    QVERIFY(!utilities.showExtrudeRetractPanel());
    QCOMPARE(sent.size(), 0);
    QCOMPARE(home.currentPrintState(), PRINT_RUN);
}

// A filament change in a paused print: the motors go off and the nozzle
// heats while paused, the extruder steps until OK, the nozzle stays hot
// for the print, and the print resumes where it paused with the motors
// left alone.
void Tests::filamentChangeWhilePaused()
{
    kwqapp::freshApplication();
    globalCfg.coolDownAfterLoadUnload = true;
    linktest::PrintFile print;
    QVERIFY(print.load(linktest::makePrint(LONG_PRINT)));
    simboard::SimBoard board(printingBoard());
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, UiBuild::Default, board));
    PaintWidget &s = w->screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    UtilitiesInspector utilities(s);
    QVERIFY(startPrint(*w, board));
    QVERIFY(pauseAndWait(s));
    QCOMPARE(home.currentPrintState(), PRINT_PAUSED);
    QSignalSpy sent(&s, &PaintWidget::sendCommands);

    tapButton(s, frame.buttonTab3());
    tapAt(s, QRect(utilities.checkMotorOnOff().getPos(), utilities.checkMotorOnOff().getSize()).center());
    QVERIFY(utilities.showMotorOnOffPanel());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M84") == 1; }));
    tapButton(s, utilities.buttonMotor());
    QVERIFY(!utilities.showMotorOnOffPanel());

    tapButton(s, utilities.buttonExtrudeLeft());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M104 T0 S215") == 1; }));
    QVERIFY(waitFor([&] { return utilities.buttonStartExtrudeRetract().isVisible(); }, 30000));
    tapButton(s, utilities.buttonStartExtrudeRetract());
    QVERIFY(waitFor([&] { return carriedOut(board).filter(QStringLiteral("-:G1 E")).size() >= 3; }, 30000));
    tapButton(s, utilities.buttonExitExtrudeRetract());
    QVERIFY(!utilities.showExtrudeRetractStep());
    // The cool-down keeps the nozzle hot for the paused print.
    for (const QList<QVariant> &call : qAsConst(sent))
        QVERIFY(!call.at(0).value<QList<std::string>>().contains("M104 T0 S0\n"));

    tapButton(s, frame.buttonTab1());
    tapButton(s, home.buttonModelView());
    paint(s);
    QCOMPARE(home.buttonPrintPause().getText(), QStringLiteral("Resume Print"));
    tapButton(s, home.buttonPrintPause());
    QVERIFY(waitFor([&] { return !home.isWaitingOperation(); }, 30000));
    QCOMPARE(home.currentPrintState(), PRINT_RUN);
    // The print goes on with the line after the last one before the pause,
    // and nothing switches the motors off again.
    const QStringList pausedAt = carriedOut(board).filter(QStringLiteral("M400"));
    QCOMPARE(pausedAt.size(), 1);
    const int p = lineOf(pausedAt.front()) - 1;
    const QString next = QString::fromStdString(linktest::entry(p, print.lines.at(size_t(p))));
    QVERIFY(waitFor([&] { return carriedOut(board).contains(next); }, 30000));
    QCOMPARE(countOf(carriedOut(board), "-:M84"), 1);
    QVERIFY(carriedOut(board).indexOf(QStringLiteral("-:M84")) < carriedOut(board).indexOf(numbered(p, "T0")));
}

// Values changed in a paused print reach the board while it stays paused:
// a nozzle target through its Home gauge, the fan through its Tune row.
void Tests::valuesChangedWhilePaused()
{
    kwqapp::freshApplication(true);
    QVERIFY(kwqtest::writeFile(kwqapp::PRINT_PATH, linktest::makePrint(LONG_PRINT)));
    simboard::SimBoard board(printingBoard());
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, UiBuild::Portrait, board));
    PaintWidget &s = w->screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    TuneInspector tune(s);
    QVERIFY(startPrint(*w, board));
    QVERIFY(pauseAndWait(s));
    QCOMPARE(home.currentPrintState(), PRINT_PAUSED);
    const size_t printed = linktest::printLines(board).size();

    tapButton(s, home.circleButton1());
    QVERIFY(home.showTab1ParamChangePanel());
    typeKeys(s, home.tab1ParamValueBoard(), QStringLiteral("180"));
    tapButton(s, home.tab1ButtonChangeParamOK());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M104 T0 S180") == 1; }));

    tapButton(s, frame.buttonTab2());
    tapAt(s, kwqscreen::rowCentre(tune.listParams(), 4));
    typeKeys(s, tune.paramValueBoard(), QStringLiteral("50"));
    tapButton(s, tune.buttonChangeParamOK());
    QVERIFY(waitFor([&] { return countOf(carriedOut(board), "-:M106 S128") == 1; }));
    QCOMPARE(board.machine().target[0], 180.0);
    QCOMPARE(home.currentPrintState(), PRINT_PAUSED);
    QCOMPARE(linktest::printLines(board).size(), printed);
}

class TestMainWindowTouch : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(kwqscreen::useBuild(UiBuild::Default)); }

    void pauseResumeStop_data() { Tests::pauseResumeStop_data(); }
    void pauseResumeStop() { Tests::pauseResumeStop(); }
    void waitEndsAtItsLimit() { Tests::waitEndsAtItsLimit(); }
    void tuneRowsReachTheBoard_data() { Tests::tuneRowsReachTheBoard_data(); }
    void tuneRowsReachTheBoard() { Tests::tuneRowsReachTheBoard(); }
    void filamentOnTheBoard_data() { Tests::filamentOnTheBoard_data(); }
    void filamentOnTheBoard() { Tests::filamentOnTheBoard(); }
    void loadRefusedWhilePrinting() { Tests::loadRefusedWhilePrinting(); }
    void filamentChangeWhilePaused() { Tests::filamentChangeWhilePaused(); }
    void valuesChangedWhilePaused() { Tests::valuesChangedWhilePaused(); }
};

KWQ_SCREEN_TEST_MAIN(TestMainWindowTouch)
#include "tst_mainwindowtouch.moc"
