// The progress-screen frame of the installer and the restore program, in
// process: both layouts painted (boxes, colours, bar, checked on the
// recording and at widget points), the bar's creep and its stop at 149 of
// 150, the result handed over only at the window's first poll after the
// worker and its thread are gone, the close 4 s later, Escape ignored while
// the worker runs, and the restore's hand-back only through the screen.

#include "progressinspector.h"

#include "installer/config.h"
#include "installer/installerglobals.h"
#include "installer/mainwindow.h"
#include "installer/paintwidget.h"
#include "restore/restoreglobals.h"
#include "restore/mainwindow.h"
#include "restore/paintwidget.h"

#include "kwqplatform.h"
#include "logcapture.h"
#include "screenkit.h"

#include <QPainter>
#include <QSemaphore>
#include <QTest>

#include <memory>

using namespace kwqscreen;
using kwqprogress::ProgressInspector;

namespace {

enum class Program { Installer, Restore };

// A worker the test holds at two points: before its result and before its
// end.
class StubTask : public kwqprogress::ProgressTask
{
public:
    // The semaphores are borrowed and must outlive the worker. A null one means no hold at that
    // point; with report false the worker ends without sending a result.
    StubTask(QSemaphore *beforeResult, QSemaphore *beforeEnd, bool result, bool report)
        : m_beforeResult(beforeResult), m_beforeEnd(beforeEnd), m_result(result), m_report(report)
    {
    }
    // Wait, send the result, wait, send the end. The gap between the two signals lets a test look
    // at the window while the result is in but the worker still exists.
    void processLoop() override
    {
        if (m_beforeResult)
            m_beforeResult->acquire();
        if (m_report)
            emit taskResult(m_result);
        if (m_beforeEnd)
            m_beforeEnd->acquire();
        emit taskFinished();
    }

private:
    QSemaphore *m_beforeResult;
    QSemaphore *m_beforeEnd;
    bool m_result;
    bool m_report;
};

// Delays that never pass during a test, so that every tick is the test's.
kwqprogress::ProgressTiming heldTiming()
{
    // 3600 * 1000 = 3,600,000 ms, well within an int. The same value goes to each of the four
    // delays, so closeDelay() can still be compared with it.
    const int hour = 3600 * 1000;
    return {hour, hour, hour, hour};
}

std::unique_ptr<kwqprogress::ProgressWindow> makeWindow(Program program, bool portrait)
{
    if (program == Program::Installer) {
        kwqinstaller::globalCfg->isScreenPortrait = portrait;
        kwqinstaller::newMajor = 1;
        kwqinstaller::newMinor = 2;
        kwqinstaller::newBuild = 3;
        kwqinstaller::newRevision = 4;
        kwqinstaller::curMajor = 0;
        kwqinstaller::curMinor = 9;
        kwqinstaller::curBuild = 2;
        kwqinstaller::curRevision = 1026;
        return std::make_unique<kwqinstaller::MainWindow>();
    }
    kwqrestore::isScreenPortrait = portrait;
    return std::make_unique<kwqrestore::MainWindow>();
}

// Canvas point to widget point: the rotated layout turns (x, y) to (y, 600 - x).
QTransform canvasToWidget(bool portrait)
{
    // Stays the identity for the unrotated layout. Qt applies the last operation to a point first,
    // so the turn comes before the shift: (50, 768) becomes (768, -50), then (768, 550). Swapping
    // the two calls would put the canvas outside the widget.
    QTransform t;
    if (!portrait) {
        t.translate(0, 600);
        t.rotate(-90);
    }
    return t;
}

QString successText(Program p)
{
    return p == Program::Installer ? QStringLiteral("Update Successfully") : QStringLiteral("Restore Successfully");
}

QString failureText(Program p)
{
    return p == Program::Installer ? QStringLiteral("Update Failed") : QStringLiteral("Restore Failed");
}

// The fake tool is installed under this path and its calls are looked up by it, so both sides have
// to build the name here.
QString handBackProgram(bool portrait)
{
    return QString::fromLatin1(DEFAULT_APPLICATION_PATH) + (portrait ? "/KWQUI_portrait" : "/KWQUI");
}

} // namespace

// Needed for Program as a test data column and in QFETCH. It has to stand at global scope, after
// the enum and before the first use.
Q_DECLARE_METATYPE(Program)

class TestProgressFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, init() before each data row and cleanupTestCase() once at
    // the end. A slot ending in _data fills the table of the test it is named after.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void layoutAndPainting_data();
    void layoutAndPainting();
    void timelineOfOneRun_data();
    void timelineOfOneRun();
    void theFramesDelays();
    void escapeBeforeTheStartStartsNothing();
    void escapeAfterTheResultDoesNotHandBack();
    void noResultKeepsWaiting();
    void catalogueTexts_data();
    void catalogueTexts();

private:
    // Owned here and lent to the stub as raw pointers. The window of a row is a local of the test
    // function, so it is destroyed before init() replaces these.
    std::unique_ptr<QSemaphore> beforeResult;
    std::unique_ptr<QSemaphore> beforeEnd;
};

// Has to come before the first window is made, or real timers would tick between the steps of a
// test. A fake tool stands in at both hand-back paths, so whichever is started is recorded.
void TestProgressFrame::initTestCase()
{
    kwqprogress::setProgressTiming(heldTiming());
    for (bool portrait : {false, true})
        kwqtest::installFakeTool(handBackProgram(portrait));
}

void TestProgressFrame::init()
{
    // A new semaphore holds no permits, so the worker blocks at its first acquire(); a release
    // left over from an earlier row cannot let it through.
    beforeResult = std::make_unique<QSemaphore>();
    beforeEnd = std::make_unique<QSemaphore>();
    for (bool portrait : {false, true})
        kwqtest::clearToolCalls(handBackProgram(portrait));
}

void TestProgressFrame::cleanupTestCase()
{
    // An empty ProgressTiming carries the frame's own delays, the ones theFramesDelays() checks.
    kwqprogress::setProgressTiming({});
}

void TestProgressFrame::layoutAndPainting_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<bool>("portrait");
    QTest::newRow("installer, unrotated") << Program::Installer << true;
    QTest::newRow("installer, rotated") << Program::Installer << false;
    QTest::newRow("restore, unrotated") << Program::Restore << true;
    QTest::newRow("restore, rotated") << Program::Restore << false;
}

// No worker is started here. The painting is checked twice: as recorded fills and texts, mapped
// back to canvas coordinates so both layouts share the same expectations, and then as pixels of a
// rendered image.
void TestProgressFrame::layoutAndPainting()
{
    QFETCH(Program, program);
    QFETCH(bool, portrait);
    const auto window = makeWindow(program, portrait);
    kwqprogress::ProgressScreen &screen = *window->screen();
    QCOMPARE(screen.size(), QSize(1024, 600));
    QCOMPARE(window->size(), QSize(1024, 600));
    // In canvas coordinates, with equal margins on both sides: 100 + 824 + 100 = 1024 across the
    // unrotated canvas, 50 + 500 + 50 = 600 across the rotated one.
    QCOMPARE(ProgressInspector::barRect(screen), portrait ? QRect(100, 450, 824, 30) : QRect(50, 768, 500, 30));
    QCOMPARE(ProgressInspector::font(screen).family(), fontName);
    QCOMPARE(ProgressInspector::font(screen).pointSize(), 19);
    QCOMPARE(ProgressInspector::font(screen).styleName(), fontStyle);

    // Texts in their boxes (canvas coordinates): the title centred in the
    // header, the others centred across and at the top of their box.
    const kwqprogress::ProgressLayout layout = kwqprogress::progressLayout(portrait);
    const int headerHeight = portrait ? 50 : 86;
    const int lineTop = portrait ? 200 : 400;
    const int statusTop = portrait ? 390 : 708;
    struct Expected
    {
        QString text;
        QRect box;
        bool centredDown;
    };
    // Kept in painting order, as the recorded texts are compared by index. Only the installer has
    // the two version lines between title and status.
    QList<Expected> expected{{program == Program::Installer ? "Kelvo3D Updater" : "Kelvo3D Restore",
                              QRect(0, 0, layout.canvas.width(), headerHeight), true}};
    if (program == Program::Installer) {
        expected << Expected{"Update to version: 1.2.3.4", QRect(0, lineTop, layout.canvas.width(), 35), false}
                 << Expected{"Current version: 0.9.2.1026", QRect(0, lineTop + 40, layout.canvas.width(), 35), false};
    }
    expected << Expected{program == Program::Installer ? "Software is updating..."
                                                       : "System is restoring factory settings...",
                         QRect(0, statusTop, layout.canvas.width(), 35), false};

    RecordingDevice rec(QSize(1024, 600));
    record(rec, [&](QPainter &p) { screen.paint(p); });
    const QTransform toWidget = canvasToWidget(portrait);
    const QTransform toCanvas = toWidget.inverted();
    // Checked before the loop, since a failed QCOMPARE leaves the function and at(i) would
    // otherwise run past the shorter list.
    QCOMPARE(rec.texts().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const kwqscreen::TextItem &t = rec.texts().at(i);
        QCOMPARE(t.text, expected.at(i).text);
        QCOMPARE(t.pen, QColor(Qt::white));
        const QRectF r = toCanvas.mapRect(t.rect);
        const QRect box = expected.at(i).box;
        // One pixel of slack above and below, none at the sides.
        QVERIFY2(QRectF(box).adjusted(0, -1, 0, 1).contains(r), qPrintable(t.text));
        // QRectF gives the true middle. QRect::center() works on whole pixels and would give 511
        // instead of 512 for a width of 1024.
        QVERIFY2(qAbs(r.center().x() - QRectF(box).center().x()) <= 1.5, qPrintable(t.text));
        if (expected.at(i).centredDown)
            QVERIFY2(qAbs(r.center().y() - QRectF(box).center().y()) <= 1.5, qPrintable(t.text));
        else
            QVERIFY2(qAbs(r.top() - box.top()) <= 1, qPrintable(t.text));
    }
    // Header, body, bar base: the first three fills.
    QVERIFY(rec.fills().size() >= 3);
    // Fills are compared in painting order, each later one lying on top. Header and body share the
    // edge at headerHeight and together cover the canvas.
    QCOMPARE(toCanvas.mapRect(rec.fills().at(0).rect), QRectF(0, 0, layout.canvas.width(), headerHeight));
    QCOMPARE(rec.fills().at(0).color, QColor(120, 0, 14));
    QCOMPARE(toCanvas.mapRect(rec.fills().at(1).rect),
             QRectF(0, headerHeight, layout.canvas.width(), layout.canvas.height() - headerHeight));
    QCOMPARE(rec.fills().at(1).color, QColor(0, 0, 0));
    QCOMPARE(toCanvas.mapRect(rec.fills().at(2).rect), QRectF(ProgressInspector::barRect(screen)));
    QCOMPARE(rec.fills().at(2).color, QColor(51, 51, 51));

    // At widget points: half the bar filled after 75 steps.
    for (int i = 0; i < 75; ++i)
        ProgressInspector::stepProgress(screen);
    const QImage image = render([&](QPainter &p) { screen.paint(p); }, QSize(1024, 600));
    const QRect bar = ProgressInspector::barRect(screen);
    // Takes canvas points, so the checks below read the same for both layouts; rotated, (8, 8) is
    // looked up at widget point (8, 592).
    auto at = [&](int x, int y) { return toWidget.map(QPoint(x, y)); };
    KWQ_VERIFY_PIXEL(image, at(8, 8), QColor(120, 0, 14));
    KWQ_VERIFY_PIXEL(image, at(8, headerHeight + 20), QColor(0, 0, 0));
    KWQ_VERIFY_PIXEL(image, at(bar.left() + 10, bar.center().y()), QColor(120, 0, 14));
    // Six pixels either side of the middle, clear of a blended edge. Unrotated the middle is 100 +
    // 412 = 512, so 506 must be filled and 518 still the base colour.
    KWQ_VERIFY_PIXEL(image, at(bar.left() + bar.width() / 2 - 6, bar.center().y()), QColor(120, 0, 14));
    KWQ_VERIFY_PIXEL(image, at(bar.left() + bar.width() / 2 + 6, bar.center().y()), QColor(51, 51, 51));
    KWQ_VERIFY_PIXEL(image, at(bar.right() - 6, bar.center().y()), QColor(51, 51, 51));
    KWQ_VERIFY_PIXEL(image, at(bar.center().x(), bar.bottom() + 8), QColor(0, 0, 0));
}

void TestProgressFrame::timelineOfOneRun_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<bool>("result");
    QTest::newRow("installer, success") << Program::Installer << true;
    QTest::newRow("restore, failure (hands back all the same)") << Program::Restore << false;
}

// Walks one run through its states in order: bar creeping, worker held before its result, result
// in but worker alive, worker gone, result shown, window closed. The timer ticks are called by
// hand, so each state can be checked before the next begins.
void TestProgressFrame::timelineOfOneRun()
{
    QFETCH(Program, program);
    QFETCH(bool, result);
    const auto window = makeWindow(program, false);
    kwqprogress::ProgressScreen &screen = *window->screen();
    // The factory has to be set before fireStart(). The test never deletes the stub; workerGone()
    // shows later that it has been destroyed.
    ProgressInspector::setWorker(*window, [&] {
        return new StubTask(beforeResult.get(), beforeEnd.get(), result, true);
    });
    window->show();

    // The bar creeps and stops one step short while the worker runs.
    QCOMPARE(ProgressInspector::barValue(screen), 0);
    // More steps than the bar has, so the stop at 149 is reached and then held for the rest.
    for (int i = 0; i < 200; ++i)
        ProgressInspector::stepProgress(screen);
    QCOMPARE(ProgressInspector::barValue(screen), 149);
    QCOMPARE(ProgressInspector::barMax(screen), 150);

    ProgressInspector::fireStart(*window);
    QTest::keyRelease(window.get(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    // A poll before any result must leave the screen unfinished.
    ProgressInspector::tickExit(*window);
    QVERIFY(!ProgressInspector::finished(screen));

    // The result is in, but worker and thread are still there: held back.
    beforeResult->release();
    // The worker signals from its own thread, so the event loop has to run before the window
    // learns of it; a plain QVERIFY could look too early.
    QTRY_VERIFY(ProgressInspector::received(*window));
    ProgressInspector::tickExit(*window);
    QVERIFY(!ProgressInspector::finished(screen));
    QTest::keyRelease(window.get(), Qt::Key_Escape);
    QVERIFY(window->isVisible());

    // Both gone: shown at the next poll, not before.
    beforeEnd->release();
    QTRY_VERIFY(ProgressInspector::workerGone(*window));
    QVERIFY(!ProgressInspector::finished(screen));
    // One more creep step after the worker has gone must not fill the bar. The last step to 150
    // belongs to the poll that shows the result.
    ProgressInspector::stepProgress(screen);
    QCOMPARE(ProgressInspector::barValue(screen), 149);
    ProgressInspector::tickExit(*window);
    QVERIFY(ProgressInspector::finished(screen));
    QVERIFY(!ProgressInspector::exitPolling(*window));
    QCOMPARE(ProgressInspector::barValue(screen), 150);
    QCOMPARE(screen.statusText(), result ? successText(program) : failureText(program));
    QCOMPARE(ProgressInspector::closeDelay(screen), heldTiming().closeDelayMs);

    ProgressInspector::fireClose(screen);
    QVERIFY(!window->isVisible());
    // The window was made rotated, hence the path for false. The tool runs as a separate process
    // and its call may be recorded late, so the comparison is retried.
    if (program == Program::Restore)
        QTRY_COMPARE(kwqtest::toolCalls(handBackProgram(false)),
                     (QList<QStringList>{{"-platform", "offscreen", "-force"}}));
}

void TestProgressFrame::theFramesDelays()
{
    // Set before the window is made, so that its timers get the frame's own delays instead of the
    // held ones.
    kwqprogress::setProgressTiming({});
    const auto window = makeWindow(Program::Installer, true);
    QCOMPARE(ProgressInspector::startInterval(*window), 500);
    QCOMPARE(ProgressInspector::exitInterval(*window), 500);
    QCOMPARE(ProgressInspector::progressInterval(*window->screen()), 100);
    QVERIFY(ProgressInspector::startArmed(*window));
    // The cast holds because makeWindow() was asked for the installer. The result goes straight to
    // the screen, so the close timer is armed without any worker having run.
    static_cast<kwqinstaller::PaintWidget *>(window->screen())->onUpdateFinished(true);
    QCOMPARE(ProgressInspector::closeDelay(*window->screen()), 4000);
    // Back to held delays, which the tests after this one rely on.
    kwqprogress::setProgressTiming(heldTiming());
}

void TestProgressFrame::escapeBeforeTheStartStartsNothing()
{
    const auto window = makeWindow(Program::Restore, true);
    window->show();
    // Another key first, to show that the window closes on Escape and not on just any key.
    QTest::keyRelease(window.get(), Qt::Key_A);
    QVERIFY(window->isVisible());
    QTest::keyRelease(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // A start timer still armed would launch the restore after its window had closed.
    QVERIFY(!ProgressInspector::startArmed(*window));
}

void TestProgressFrame::escapeAfterTheResultDoesNotHandBack()
{
    const auto window = makeWindow(Program::Restore, true);
    // With null semaphores the stub sends result and end without waiting.
    ProgressInspector::setWorker(*window, [] { return new StubTask(nullptr, nullptr, true, true); });
    window->show();
    ProgressInspector::fireStart(*window);
    // A result at once is still shown only at the first poll after worker
    // and thread are gone.
    QTRY_VERIFY(ProgressInspector::workerGone(*window));
    QVERIFY(!ProgressInspector::finished(*window->screen()));
    ProgressInspector::tickExit(*window);
    QVERIFY(ProgressInspector::finished(*window->screen()));
    // Escape closes the window at once, before the close timer; fireClose() is left out, as that
    // is the path that hands back.
    QTest::keyRelease(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Nothing can be waited for when no call is expected, so a wrongly started tool gets 200 ms to
    // leave its record. Both paths are then checked.
    QTest::qWait(200);
    QVERIFY(kwqtest::toolCalls(handBackProgram(true)).isEmpty());
    QVERIFY(kwqtest::toolCalls(handBackProgram(false)).isEmpty());
}

// The worker ends without a result. The window must neither invent one nor stop polling, even
// though worker and thread are gone.
void TestProgressFrame::noResultKeepsWaiting()
{
    const auto window = makeWindow(Program::Installer, true);
    ProgressInspector::setWorker(*window, [] { return new StubTask(nullptr, nullptr, true, false); });
    ProgressInspector::fireStart(*window);
    QTRY_VERIFY(ProgressInspector::workerGone(*window));
    // Capturing starts only now, so that the list holds the lines of the two polls below, one for
    // each.
    LogCapture log;
    ProgressInspector::tickExit(*window);
    ProgressInspector::tickExit(*window);
    QCOMPARE(log.lines(), (QStringList{"[Installer] not receive result", "[Installer] not receive result"}));
    QVERIFY(!ProgressInspector::finished(*window->screen()));
    QVERIFY(ProgressInspector::exitPolling(*window));
}

void TestProgressFrame::catalogueTexts_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("result");
    // The painted texts from top to bottom: title, version lines for the installer, status. In a
    // row that is still running the result column is not used.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("installer, fr") << Program::Installer << "fr" << false
                                   << QStringList{"Kelvo3D Mise à jour", "Mise à jour vers la version : 1.2.3.4",
                                                  "Version actuelle: 0.9.2.1026", "Échec de la mise à jour"};
    QTest::newRow("installer, ru") << Program::Installer << "ru" << true
                                   << QStringList{"Kelvo3D Обновить", "Обновить до версии: 1.2.3.4",
                                                  "Текущая версия: 0.9.2.1026", "ПО успешно обновлено"};
    QTest::newRow("installer, cn") << Program::Installer << "cn" << true
                                   << QStringList{"Kelvo3D 更新", "升级版本: 1.2.3.4", "当前版本: 0.9.2.1026",
                                                  "更新成功"};
    QTest::newRow("restore, fr") << Program::Restore << "fr" << false
                                 << QStringList{"Kelvo3D Restaurer", "Échec de la restauration"};
    QTest::newRow("restore, jp") << Program::Restore << "jp" << true
                                 << QStringList{"Kelvo3D システムの復元", "システムの復元に成功"};
    QTest::newRow("restore, ru, still running") << Program::Restore << "ru" << true
                                                << QStringList{"Kelvo3D Восстановить",
                                                               "Система восстанавливает заводские настройки..."};
}

void TestProgressFrame::catalogueTexts()
{
    QFETCH(Program, program);
    QFETCH(QString, language);
    QFETCH(bool, result);
    QFETCH(QStringList, texts);
    // The row's name decides whether a worker is run, so a row without a result must keep
    // "running" in it.
    const bool running = QByteArray(QTest::currentDataTag()).contains("running");
    // Chosen before the windows are made, so that their texts come out in this language.
    QVERIFY(useLanguage(language));
    // Every text fits across the canvas in both layouts, in a smaller font
    // where the screen font would not.
    for (bool portrait : {true, false}) {
        const auto window = makeWindow(program, portrait);
        if (!running) {
            ProgressInspector::setWorker(*window, [result] { return new StubTask(nullptr, nullptr, result, true); });
            ProgressInspector::fireStart(*window);
            QTRY_VERIFY(ProgressInspector::workerGone(*window));
            ProgressInspector::tickExit(*window);
        }
        RecordingDevice rec(QSize(1024, 600));
        // paintCanvas() records in canvas coordinates, so the text boxes can be held against the
        // canvas width without mapping them back as layoutAndPainting() does.
        record(rec, [&](QPainter &p) { window->screen()->paintCanvas(p); });
        QCOMPARE(rec.textStrings(), texts);
        const int width = kwqprogress::progressLayout(portrait).canvas.width();
        for (const kwqscreen::TextItem &t : rec.texts()) {
            QVERIFY2(t.rect.left() >= 0 && t.rect.right() <= width, qPrintable(t.text));
            // 19 is the size of the screen font, so a text may shrink to fit but not grow, and not
            // below 10 points.
            QVERIFY(t.pointSize >= 10 && t.pointSize <= 19);
        }
    }
    // The texts expected by the other tests are English.
    QVERIFY(useLanguage(QStringLiteral("en")));
}

KWQ_SCREEN_TEST_MAIN(TestProgressFrame)
#include "tst_progressframe.moc"
