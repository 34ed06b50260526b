// The Home page: pause, resume and stop from the overlay with the wait
// that follows (no request in a state without one; the page deaf and
// unrepainted while waiting; the wait's time limit on the stepped clock);
// the print-completed panel; and what the page draws: values held to what
// it can show, gauge colours, the completion time's zone, the narrow
// digits for long prints, the height bar and the operation box.

#include "componentinspector.h"
#include "paintwidget-home.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "steppedclock.h"
#include "kwqplatform.h"
#include "utility/config.h"

#include <QTest>

using namespace kwqscreen;

struct HomeTests
{
    static void started(PaintWidget &s) { splashOver(s); }
    // A print of 100 mm at 40 %, 600 s into an estimate of 1500 s: started
    // by a client, loaded and running, then paused when asked.
    static void printing(PaintWidget &s, PrintState state)
    {
        GCodeStat stat;
        stat.printTime = 1500;
        QVERIFY(printLoaded(s, QStringLiteral("/home/root/cube.gcode"), stat));
        printRunning(s);
        statusRecord(s, printStatus(40, 40, 100, 600));
        if (state == PRINT_PAUSED)
            printPaused(s);
    }
    // The print completed as the link reports it, with or without an error.
    static void completed(PaintWidget &s, bool withError)
    {
        s.onPrintCompleted(withError, 1500, 1000, 0, 0, 0, 0);
    }

    static void operations_data();
    static void operations();
    static void pauseWithoutAPrintStateAsksNothing();
    static void waitEndsAtItsLimit();
    static void modelViewNeedsARunningPrint();
    static void completedPanel_data();
    static void completedPanel();
    static void valuesHeldToTheShownRange();
    static void gaugeColours_data();
    static void gaugeColours();
    static void completionZone_data();
    static void completionZone();
    static void liteDigitsForLongPrints();
    static void heightBarRisesWithLayers_data();
    static void heightBarRisesWithLayers();
    static void previewFillsFromTheBottom_data();
    static void previewFillsFromTheBottom();
};
using Tests = HomeTests;

namespace {

// The print control signals in the order emitted.
struct ControlLog
{
    QStringList order;
    QString restartTask;
    QString recordTask;
    explicit ControlLog(PaintWidget &s)
    {
        QObject::connect(&s, &PaintWidget::printPause, [this] { order << QStringLiteral("pause"); });
        QObject::connect(&s, &PaintWidget::printResume, [this] { order << QStringLiteral("resume"); });
        QObject::connect(&s, &PaintWidget::printStop, [this] { order << QStringLiteral("stop"); });
        QObject::connect(&s, &PaintWidget::printRestart, [this](QString task, qint64, qint64) {
            order << QStringLiteral("restart");
            restartTask = task;
        });
        QObject::connect(&s, &PaintWidget::triggerAddPrintStateLite,
                         [this](QString task, QString, PrintLogState state, qint64, qint64) {
                             order << QStringLiteral("record %1").arg(int(state));
                             recordTask = task;
                         });
    }
};

bool drew(const RecordingDevice &rec, const QString &text)
{
    return rec.findText(text) != nullptr;
}

} // namespace

void Tests::operations_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("offer"); // the overlay's button after the wait
    for (UiBuild b : allBuilds()) {
        const QByteArray n = buildName(b).toLatin1();
        QTest::newRow(n + " pause") << b << int(PRINT_RUN) << false << "pause" << int(LOGPRINT_CLICK_PAUSE)
                                    << "Pausing Print..." << "Resume Print";
        QTest::newRow(n + " resume") << b << int(PRINT_PAUSED) << false << "resume" << int(LOGPRINT_CLICK_RESUME)
                                     << "Resuming Print..." << "Pause Print";
        QTest::newRow(n + " stop") << b << int(PRINT_RUN) << true << "stop" << int(LOGPRINT_CLICK_STOP)
                                   << "Stopping Print..." << "";
    }
}

// Tap the preview, then the operation: one record, one request, the box
// with the animation; taps on the page change nothing and repaint nothing
// until the link reports back.
void Tests::operations()
{
    QFETCH(UiBuild, build);
    QFETCH(int, state);
    QFETCH(bool, stop);
    QFETCH(QString, signal);
    QFETCH(int, record);
    QFETCH(QString, box);
    QFETCH(QString, offer);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    started(s);
    printing(s, PrintState(state));
    const QString task = home.currentTaskHash();
    ControlLog log(s);

    fx.tapComponent(home.buttonModelView());
    QVERIFY(home.showPrintOperation());
    fx.tapComponent(stop ? home.buttonPrintStop() : home.buttonPrintPause());
    QCOMPARE(log.order, QStringList({QStringLiteral("record %1").arg(record), signal}));
    QCOMPARE(log.recordTask, task);
    QVERIFY(home.isWaitingOperation());
    QVERIFY(frame.waitTimer().isActive());
    QVERIFY(!home.showPrintOperation());
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QVERIFY(drew(rec, box));

    // Deaf while waiting: the preview, a gauge, the layer switch. The busy
    // animation's timer is stopped so that only the taps can repaint (on a
    // loaded machine its tick may fall inside a tap).
    frame.waitTimer().stop();
    for (const ImageButton *b : {&home.buttonModelView(), &home.circleButton1(), &home.buttonToggleLayerData()}) {
        fx.paint();
        const int paints = fx.countRepaints([&] { fx.tap(ScreenFixture::centreOf(*b)); });
        QCOMPARE(paints, 0);
    }
    QVERIFY(!home.showPrintOperation() && !home.showTab1ParamChangePanel() && !home.showLayerData());
    QCOMPARE(log.order.size(), 2);

    if (offer.isEmpty())
        return;
    // The link reports the operation done; the overlay then offers the other.
    if (state == PRINT_RUN)
        printPaused(s);
    else
        s.onPrintResumeCompleted();
    fx.tapComponent(home.buttonModelView());
    QVERIFY(home.showPrintOperation());
    fx.paint();
    QCOMPARE(home.buttonPrintPause().getText(), offer);
}

// Pause in a state that has none: nothing is asked, so nothing is
// awaited, and the page goes on taking taps.
void Tests::pauseWithoutAPrintStateAsksNothing()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    started(s);
    printing(s, PRINT_RUN);
    // A print the link no longer reports as running or paused: no input
    // leaves the screen so, but the rule must hold anyway.
    home.currentPrintState() = PRINT_STOP;
    ControlLog log(s);
    fx.tapComponent(home.buttonModelView());
    fx.tapComponent(home.buttonPrintPause());
    QVERIFY(log.order.isEmpty());
    QVERIFY(!home.isWaitingOperation());
    fx.tapComponent(home.buttonModelView());
    QVERIFY(home.showPrintOperation());
}

// A link that never reports: at the limit the wait ends with a message and
// the page takes taps again.
void Tests::waitEndsAtItsLimit()
{
    SteppedClock clock;
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    SystemInspector system(s);
    started(s);
    printing(s, PRINT_RUN);
    fx.tapComponent(home.buttonModelView());
    fx.tapComponent(home.buttonPrintPause());
    QVERIFY(home.isWaitingOperation());
    QVERIFY(!system.messageBox().isVisible());
    const qint64 limitMs = 15 * 60 * 1000;
    clock.advance(limitMs - 1);
    fx.fireTimer(ScreenTimer::Wait);
    QVERIFY(home.isWaitingOperation());
    QVERIFY(!system.messageBox().isVisible());
    clock.advance(1);
    fx.fireTimer(ScreenTimer::Wait);
    QVERIFY(!home.isWaitingOperation());
    QVERIFY(!frame.waitTimer().isActive());
    QVERIFY(system.messageBox().isVisible());
    QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("The operation did not complete."));
    // Closed as the message box's rule closes it (the system panels'
    // touch), the page answers again.
    system.messageBox().setVisible(false);
    fx.tapComponent(home.buttonModelView());
    QVERIFY(home.showPrintOperation());
}

// The job's data without a running print: the preview opens nothing.
void Tests::modelViewNeedsARunningPrint()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    started(s);
    printing(s, PRINT_RUN);
    completed(s, true);
    fx.tapComponent(home.buttonModelView());
    QVERIFY(!home.showPrintOperation());
    // The layer switch still works on the kept data.
    fx.tapComponent(home.buttonToggleLayerData());
    QVERIFY(home.showLayerData());
}

void Tests::completedPanel_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("clearAfter");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("dataKept");
    for (UiBuild b : allBuilds()) {
        const QByteArray n = buildName(b).toLatin1();
        QTest::newRow(n + " add another") << b << "add" << false << 3 << true;
        QTest::newRow(n + " reprint") << b << "reprint" << false << 0 << true;
        QTest::newRow(n + " done keeps data") << b << "done" << false << 2 << true;
        QTest::newRow(n + " done clears data") << b << "done" << true << 2 << false;
    }
}

void Tests::completedPanel()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, button);
    QFETCH(bool, clearAfter);
    QFETCH(int, tab);
    QFETCH(bool, dataKept);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    started(s);
    printing(s, PRINT_RUN);
    fx.tapComponent(frame.buttonTab3());
    completed(s, false);
    QVERIFY(home.showPrintCompletedInfo());
    const QString task = home.currentTaskHash();
    globalCfg.clearInfoAfterCompleted = clearAfter;
    ControlLog log(s);
    fx.tapComponent(button == QLatin1String("add")
                        ? home.buttonPrintFinishAdd()
                        : (button == QLatin1String("reprint") ? home.buttonPrintFinishReprint() : home.buttonPrintFinishDone()));
    globalCfg.clearInfoAfterCompleted = false;
    QVERIFY(!home.showPrintCompletedInfo());
    QCOMPARE(frame.currentTab(), tab);
    QCOMPARE(home.showPrintData(), dataKept);
    if (button == QLatin1String("reprint")) {
        // The record under the new id first, then the restart with it.
        QCOMPARE(log.order, QStringList({QStringLiteral("record %1").arg(int(LOGPRINT_CLICK_RESTART)), "restart"}));
        QVERIFY(log.restartTask != task);
        QVERIFY(!log.restartTask.isEmpty());
        QCOMPARE(log.recordTask, log.restartTask);
        QCOMPARE(home.currentTaskHash(), log.restartTask);
    } else {
        QVERIFY(log.order.isEmpty());
    }
}

// A height of -5 mm and a progress of 250 % draw 0 and 100; the remaining
// time never goes below zero.
void Tests::valuesHeldToTheShownRange()
{
    for (UiBuild build : allBuilds()) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        started(s);
        printing(s, PRINT_RUN);
        home.printHeight() = -5;
        home.printProgress() = 250;
        home.printTime() = 900;
        home.printEstimatedTime() = 0;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY(drew(rec, QStringLiteral("0.0")));
        QVERIFY(drew(rec, QStringLiteral("100.0")));
        QVERIFY(!drew(rec, QStringLiteral("250.0")));
        QVERIFY(!drew(rec, QStringLiteral("-5.0")));
        QCOMPARE(home.progressPrint().getCurrentValue(), 100);
        QCOMPARE(home.progressHeight().getCurrentValue(), 0);
        QVERIFY(drew(rec, frame.getTimeString(0)));
    }
}

void Tests::gaugeColours_data()
{
    QTest::addColumn<int>("above");
    QTest::addColumn<bool>("heating");
    QTest::newRow("+2") << 2 << false;
    QTest::newRow("+3") << 3 << true;
    QTest::newRow("below") << -20 << false;
}

void Tests::gaugeColours()
{
    QFETCH(int, above);
    QFETCH(bool, heating);
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    SettingsInspector settings(s);
    started(s);
    settings.currentExtruderCount() = 2;
    home.extruderTemp1() = home.extruderTemp2() = home.bedTemp() = 100;
    home.targetExtruderTemp1() = home.targetExtruderTemp2() = home.targetBedTemp() = 100 + above;
    fx.paint();
    const QColor want = heating ? QColor(255, 24, 15) : QColor(167, 254, 0);
    for (const CircleProgressBar *c : {&home.circle1(), &home.circle2(), &home.circle3()})
        QCOMPARE(ComponentInspector::barColor(*c), want);
}

void Tests::completionZone_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("+0800") << 8 * 3600 << "Completed at 2024-03-01 12:15 UTC+0800";
    QTest::newRow("+0000") << 0 << "Completed at 2024-03-01 12:15 UTC+0000";
    QTest::newRow("-0530") << -(5 * 3600 + 1800) << "Completed at 2024-03-01 12:15 UTC-0530";
}

// While printing: now plus what is left, in the clock's own zone.
void Tests::completionZone()
{
    QFETCH(int, offset);
    QFETCH(QString, text);
    // The wall clock in a zone of its own, as the device's clock gives it.
    const QDateTime start(QDate(2024, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, offset);
    setPlatformClock([start] { return start; });
    struct Restore
    {
        ~Restore() { setPlatformClock(nullptr); }
    } restore;
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    started(s);
    printing(s, PRINT_RUN);
    home.showCompleteTimeData() = true;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QVERIFY2(drew(rec, text), qPrintable(rec.textStrings().join(QLatin1String(" | "))));
}

// From 360,000 s (100 h) on, the remaining time takes the narrow digits.
void Tests::liteDigitsForLongPrints()
{
    for (UiBuild build : allBuilds()) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        started(s);
        printing(s, PRINT_RUN);
        home.printTime() = 0;
        for (qint64 total : {qint64(359999), qint64(360000)}) {
            home.printEstimatedTime() = total;
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            const TextItem *t = rec.findText(frame.getTimeString(total));
            QVERIFY(t);
            const QFont &want = total >= 360000 ? frame.tab1_showNumLiteFont() : frame.tab1_showNumFont();
            QCOMPARE(t->font.family(), want.family());
            QCOMPARE(t->font.pixelSize() > 0 ? t->font.pixelSize() : t->font.pointSize(),
                     want.pixelSize() > 0 ? want.pixelSize() : want.pointSize());
        }
    }
}

void Tests::heightBarRisesWithLayers_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("heightY");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b << (b == UiBuild::Portrait ? 458 : 457);
}

// The layer display moves the height bar 8 px up and shows "layer/total".
void Tests::heightBarRisesWithLayers()
{
    QFETCH(UiBuild, build);
    QFETCH(int, heightY);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    started(s);
    printing(s, PRINT_RUN);
    home.currentLayer() = 12;
    home.totalLayer() = 300;
    fx.paint();
    QCOMPARE(ComponentInspector::barRect(home.progressHeight()).top(), heightY);
    home.showLayerData() = true;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QCOMPARE(ComponentInspector::barRect(home.progressHeight()).top(), heightY - 8);
    QVERIFY(drew(rec, QStringLiteral("12/300")));
}

void Tests::previewFillsFromTheBottom_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<float>("height"); // of 100 mm
    QTest::addColumn<int>("percent");  // of the preview shown printed
    for (UiBuild b : allBuilds()) {
        const QByteArray n = buildName(b).toLatin1();
        QTest::newRow(n + " 0 %") << b << 0.0f << 0;
        QTest::newRow(n + " 50 %") << b << 50.0f << 50;
        QTest::newRow(n + " 100 %") << b << 100.0f << 100;
        QTest::newRow(n + " below zero") << b << -5.0f << 0;
        QTest::newRow(n + " above the top") << b << 180.0f << 100;
    }
}

// The greyed model is drawn whole; the printed part over it, from its
// bottom up to the height reached, never mirrored or past the top.
void Tests::previewFillsFromTheBottom()
{
    QFETCH(UiBuild, build);
    QFETCH(float, height);
    QFETCH(int, percent);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    started(s);
    printing(s, PRINT_RUN);
    QImage model(200, 400, QImage::Format_ARGB32);
    model.fill(Qt::blue);
    QImage ghost(200, 400, QImage::Format_ARGB32);
    ghost.fill(Qt::gray);
    home.modelPrintImg() = QPixmap::fromImage(model);
    home.modelAlphaImg() = QPixmap::fromImage(ghost);
    home.printHeight() = height;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QList<QRectF> previews;
    for (const ImageItem &i : rec.images())
        if (i.size == QSize(200, 400))
            previews << i.target;
    QVERIFY(!previews.isEmpty());
    const QRectF whole = previews.first();
    if (percent == 0) {
        QCOMPARE(previews.size(), 1);
        return;
    }
    QCOMPARE(previews.size(), 2);
    const QRectF printed = previews.at(1);
    QVERIFY(printed.height() > 0);
    QCOMPARE(printed.bottom(), whole.bottom());
    QVERIFY(qAbs(printed.height() - whole.height() * percent / 100.0) <= 1.0);
}

class TestScreenHome : public QObject
{
    Q_OBJECT
private slots:
    void operations_data() { Tests::operations_data(); }
    void operations() { Tests::operations(); }
    void pauseWithoutAPrintStateAsksNothing() { Tests::pauseWithoutAPrintStateAsksNothing(); }
    void waitEndsAtItsLimit() { Tests::waitEndsAtItsLimit(); }
    void modelViewNeedsARunningPrint() { Tests::modelViewNeedsARunningPrint(); }
    void completedPanel_data() { Tests::completedPanel_data(); }
    void completedPanel() { Tests::completedPanel(); }
    void valuesHeldToTheShownRange() { Tests::valuesHeldToTheShownRange(); }
    void gaugeColours_data() { Tests::gaugeColours_data(); }
    void gaugeColours() { Tests::gaugeColours(); }
    void completionZone_data() { Tests::completionZone_data(); }
    void completionZone() { Tests::completionZone(); }
    void liteDigitsForLongPrints() { Tests::liteDigitsForLongPrints(); }
    void heightBarRisesWithLayers_data() { Tests::heightBarRisesWithLayers_data(); }
    void heightBarRisesWithLayers() { Tests::heightBarRisesWithLayers(); }
    void previewFillsFromTheBottom_data() { Tests::previewFillsFromTheBottom_data(); }
    void previewFillsFromTheBottom() { Tests::previewFillsFromTheBottom(); }
};

KWQ_SCREEN_TEST_MAIN(TestScreenHome)

#include "tst_screenhome.moc"
