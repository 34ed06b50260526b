// Prints end to end through the main window, on the simulated board at the
// settings of the README's main command (the modelled wire, turnaround and
// boot), its moves and heating time-scaled: a short print to its end; a
// pause and a resume from the Home overlay; a stop; the board pulled in the
// middle of the print and the print recovered at the next start from the
// power-loss panel, for a file with the start-code marker and one without.
// Each is checked against what the board carried out: no line of the file
// lost, none carried out twice (but the lines the record says the board
// still held, which a recovery prints again), and a recovery heats the bed
// and the nozzle and waits for them before its first move.

#include "frameinspector.h"
#include "homeinspector.h"
#include "systeminspector.h"
#include "windowprint.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using kwqapp::TestWindow;
using kwqtest::waitFor;

struct WindowPrintsTests {
    static void printToTheEnd();
    static void pauseAndResume();
    static void stop();
    static void pulledAndRecovered_data();
    static void pulledAndRecovered();

    static bool openWindow(std::unique_ptr<TestWindow> &w, simboard::SimBoard &board)
    {
        if (!linktest::plugIn(board))
            return false;
        w = std::make_unique<TestWindow>();
        FrameInspector frame(w->screen());
        if (!waitFor([&] { return frame.isSerialConnected(); }, 30000))
            return false;
        frame.endSplash();
        return true;
    }

    static void paint(PaintWidget &s)
    {
        QImage image(PaintWidgetInspector::canvasOf(s), QImage::Format_RGB32);
        QPainter painter(&image);
        PaintWidgetInspector::paintCanvas(s, painter);
    }
    // Buttons are placed by the paint: paint, then tap.
    static void tapButton(PaintWidget &s, const ImageButton &b)
    {
        paint(s);
        kwqscreen::tap(&s, kwqscreen::ScreenFixture::centreOf(b));
    }
    // The Home overlay's operation; the page waits for the link's report.
    static bool tapOperation(PaintWidget &s, bool stopping)
    {
        HomeInspector home(s);
        tapButton(s, home.buttonModelView());
        if (!home.showPrintOperation())
            return false;
        tapButton(s, stopping ? home.buttonPrintStop() : home.buttonPrintPause());
        return home.isWaitingOperation();
    }
    static bool reported(PaintWidget &s)
    {
        HomeInspector home(s);
        return waitFor([&] { return !home.isWaitingOperation(); }, 30000);
    }
    static bool printing(PaintWidget &s) { return HomeInspector(s).isPrinting(); }
    static PrintState state(PaintWidget &s) { return HomeInspector(s).currentPrintState(); }
    static int completed(PaintWidget &s) { return HomeInspector(s).totalPrintCompletedFiles(); }
    static bool lossPanel(PaintWidget &s) { return SystemInspector(s).showPowerLossPanel(); }
    static PowerLossFile offered(PaintWidget &s) { return SystemInspector(s).powerFile(); }
    static const ImageButton &recoverButton(PaintWidget &s) { return SystemInspector(s).buttonLossRecover(); }
    static bool messageShown(PaintWidget &s) { return SystemInspector(s).messageBox().isVisible(); }
};
using Tests = WindowPrintsTests;

namespace {

// The line at which a row acts: the board holds it a moment (pause,
// stop), or for good until it is pulled.
constexpr int ACTION_LINE = 20;

// The simulated board as the README's main command starts it, with moves
// and heating 200 times faster than real time.
simboard::Options readmeBoard()
{
    simboard::Options o;
    o.timeScale = 0.005;
    o.bootDelayMs = 500.0;
    return o;
}

// A print of some dozens of lines: a start code that heats the bed and the
// nozzle (ending with the marker "M1001" when asked for), three layers of
// moves and the end code.
QByteArray printFile(bool marker)
{
    QByteArray text = ";FLAVOR:Marlin\nM140 S60\nM104 S200\nM190 S60\nM109 S200\nG28\nG92 E0\nG1 Z5 F3000\n";
    if (marker)
        text += "M1001\n";
    double e = 0;
    for (int layer = 0; layer < 3; ++layer) {
        text += ";LAYER:" + QByteArray::number(layer) + "\n;HEIGHT:0.3\nG1 Z"
            + QByteArray::number(0.3 * (layer + 1), 'f', 1) + " F1200\n";
        for (int i = 0; i < 10; ++i) {
            e += 0.4;
            text += "G1 X" + QByteArray::number(20 + (i * 7) % 30) + " Y" + QByteArray::number(20 + (i * 3) % 30)
                + " E" + QByteArray::number(e, 'f', 2) + (i == 0 ? " F1800\n" : "\n");
        }
    }
    return text + "M107\nM104 S0\nM140 S0\nM84\n";
}

// The numbers of the print lines a board carried out, in order; in a
// recovery, those of the file (from its start line on; the recovery block
// lies before it).
QList<long long> linesOf(const simboard::SimBoard &board, int from = 0)
{
    QList<long long> out;
    for (const simboard::Executed &e : linktest::printLines(board))
        if (e.lineNo >= from)
            out << e.lineNo;
    return out;
}

QList<long long> range(long long from, long long to)
{
    QList<long long> out;
    for (long long n = from; n < to; ++n)
        out << n;
    return out;
}

// What the board carried out, probes left out, as "<line>:<text>".
QStringList carriedOut(const simboard::SimBoard &board)
{
    QStringList out;
    for (const std::string &e : linktest::executedStream(board))
        out << QString::fromStdString(e);
    return out;
}

int count(const QStringList &list, const QString &part)
{
    return int(std::count_if(list.begin(), list.end(), [&](const QString &e) { return e.contains(part); }));
}

// Every carried-out line numbered n (from `from` on) has the file's
// command n.
void compareTexts(const simboard::SimBoard &board, const linktest::PrintFile &print, int from = 0)
{
    for (const simboard::Executed &e : linktest::printLines(board))
        if (e.lineNo >= from)
            QCOMPARE(QString::fromStdString(e.text), QString::fromStdString(print.lines.at(size_t(e.lineNo))));
}

} // namespace

// The whole file once and in order, the line after the last, the end
// commands; the screen counts the print complete.
void Tests::printToTheEnd()
{
    kwqapp::freshApplication();
    linktest::PrintFile print;
    QVERIFY(print.load(printFile(true)));
    simboard::SimBoard board(readmeBoard());
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, board));
    PaintWidget &s = w->screen();
    kwqapp::requestPrint(*w);
    QVERIFY(waitFor([&] { return completed(s) == 1; }, 60000));
    QVERIFY(!printing(s));
    const int total = int(print.lines.size());
    QCOMPARE(linesOf(board), range(0, total));
    compareTexts(board, print);
    const QStringList done = carriedOut(board);
    QCOMPARE(done.mid(done.indexOf(QStringLiteral("%1:M400 N%1").arg(total))),
             (QStringList{QStringLiteral("%1:M400 N%1").arg(total), "-:M221 T0 S100", "-:M221 T1 S100",
                          "-:M104 T0 S0", "-:M104 T1 S0", "-:M117 Done printing file"}));
    QVERIFY(linktest::records().isEmpty());
}

namespace {

// A print whose board holds line ACTION_LINE until released, started from
// the screen and carried out up to that line.
struct HeldPrint
{
    HeldPrint() : board(held())
    {
        ok = print.load(printFile(true)) && Tests::openWindow(w, board);
        if (!ok)
            return;
        kwqapp::requestPrint(*w);
        ok = waitFor([&] { return linesOf(board).size() == ACTION_LINE; }, 60000);
    }
    static simboard::Options held()
    {
        simboard::Options o = readmeBoard();
        o.silentAtLine = ACTION_LINE;
        return o;
    }
    PaintWidget &screen() { return w->screen(); }
    void release() { board.setSilent(false); }

    linktest::PrintFile print;
    simboard::SimBoard board;
    std::unique_ptr<TestWindow> w;
    bool ok = false;
};

} // namespace

// Pause and resume from the overlay while the board holds a line: the
// page waits until the board has answered and the link reports; the
// print goes on with the next line and completes, every line once.
void Tests::pauseAndResume()
{
    kwqapp::freshApplication();
    HeldPrint p;
    QVERIFY(p.ok);
    PaintWidget &s = p.screen();
    QVERIFY(tapOperation(s, false));
    p.release();
    QVERIFY(reported(s));
    QCOMPARE(state(s), PRINT_PAUSED);
    QVERIFY(!messageShown(s));
    const int pausedAt = linesOf(p.board).size();
    QTest::qWait(200);
    QCOMPARE(linesOf(p.board).size(), pausedAt); // nothing printed while paused
    QVERIFY(tapOperation(s, false));
    QVERIFY(reported(s));
    QCOMPARE(state(s), PRINT_RUN);
    QVERIFY(waitFor([&] { return completed(s) == 1; }, 60000));
    QCOMPARE(linesOf(p.board), range(0, int(p.print.lines.size())));
    compareTexts(p.board, p.print);
    const QStringList done = carriedOut(p.board);
    QCOMPARE(count(done, QStringLiteral("G0 F4200 X5 Y5 N")), 1); // the park
    QCOMPARE(count(done, QStringLiteral("G1 F4200 N")), 1);       // the way back
}

// A stop from the overlay while the board holds a line: the print lines
// end, each carried out once, the stop sequence follows once with the
// heaters off; the page leaves the print.
void Tests::stop()
{
    kwqapp::freshApplication();
    HeldPrint p;
    QVERIFY(p.ok);
    PaintWidget &s = p.screen();
    QVERIFY(tapOperation(s, true));
    p.release();
    QVERIFY(reported(s));
    QCOMPARE(state(s), PRINT_STOP);
    QVERIFY(!printing(s));
    QVERIFY(waitFor([&] { return count(carriedOut(p.board), QStringLiteral("M117 Stop printing file")) == 1; }));
    const QList<long long> lines = linesOf(p.board);
    QVERIFY(lines.size() >= ACTION_LINE && lines.size() < int(p.print.lines.size()));
    QCOMPARE(lines, range(0, lines.size()));
    compareTexts(p.board, p.print);
    QCOMPARE(count(carriedOut(p.board), QStringLiteral(":M110 N0")), 1);
    const simboard::Machine m = p.board.machine();
    QCOMPARE(m.target[0] + m.target[1] + m.target[2], 0.0);
    QCOMPARE(completed(s), 0);
}

void Tests::pulledAndRecovered_data()
{
    QTest::addColumn<bool>("marker");
    QTest::newRow("with the start-code marker") << true;
    QTest::newRow("without it") << false;
}

// The board is pulled while it holds a line: the screen tells the serial
// error, a record is written at that line. At the next start, on a fresh
// board, the power-loss panel offers it; "Recover current task" heats and
// waits before anything moves, and prints the rest of the file from the
// lines the board still held on.
void Tests::pulledAndRecovered()
{
    QFETCH(bool, marker);
    kwqapp::freshApplication();
    linktest::PrintFile print;
    QVERIFY(print.load(printFile(marker)));
    const int total = int(print.lines.size());
    PowerLossFile record;
    {
        simboard::Options o = readmeBoard();
        o.silentAtLine = ACTION_LINE;
        simboard::SimBoard board(o);
        std::unique_ptr<TestWindow> w;
        QVERIFY(openWindow(w, board));
        PaintWidget &s = w->screen();
        kwqapp::requestPrint(*w);
        // Pulled once the link has written the line the board holds.
        SerialManagerTask *link = w->in().link();
        QVERIFY(waitFor(
            [&] {
                int written = -1;
                QMetaObject::invokeMethod(
                    link, [&] { written = LinkInspector(*link).lastSendLine(); }, Qt::BlockingQueuedConnection);
                return written == ACTION_LINE;
            },
            60000));
        board.unplug();
        QVERIFY(waitFor([&] { return !printing(s) && messageShown(s); }, 30000));
        QCOMPARE(linesOf(board), range(0, ACTION_LINE));
        QCOMPARE(linktest::records().size(), 1);
        QVERIFY(record.loadFile(linktest::records().at(0)));
        QCOMPARE(record.lossType, int(SERIAL_ERROR));
        QCOMPARE(record.printLineNo, ACTION_LINE);
    }

    simboard::SimBoard board(readmeBoard());
    std::unique_ptr<TestWindow> w;
    QVERIFY(openWindow(w, board));
    PaintWidget &s = w->screen();
    QVERIFY(waitFor([&] { return lossPanel(s); }));
    QCOMPARE(offered(s).printLineNo, ACTION_LINE);
    tapButton(s, recoverButton(s));
    QVERIFY(waitFor([&] { return completed(s) == 1; }, 60000));

    // The rest of the file from the lines the board still held, once.
    const int from = std::max(0, ACTION_LINE - record.boardBufferSize);
    QCOMPARE(linesOf(board, from), range(from, total));
    compareTexts(board, print, from);
    // Heated and waited for before the first move.
    const QStringList done = carriedOut(board);
    int firstMove = -1;
    for (int i = 0; i < done.size() && firstMove < 0; ++i) {
        const QString text = done.at(i).section(QLatin1Char(':'), 1);
        if (text.startsWith(QLatin1String("G0")) || text.startsWith(QLatin1String("G1"))
            || text.startsWith(QLatin1String("G28")))
            firstMove = i;
    }
    QVERIFY(firstMove > 0);
    // The bed and the nozzle set, then waited for.
    QStringList heating;
    for (const QString &e : done.mid(0, firstMove)) {
        const QString text = e.section(QLatin1Char(':'), 1);
        if (QStringList{"M104", "M109", "M140", "M190"}.contains(text.section(QLatin1Char(' '), 0, 0)))
            heating << text;
    }
    QCOMPARE(heating, (QStringList{"M140 S60", "M104 T0 S200", "M190 S60", "M109 T0 S200"}));
    QVERIFY(linktest::records().isEmpty());
}

class TestWindowPrints : public QObject
{
    Q_OBJECT

private slots:
    // The link probes the board 50 ms after its banner instead of 1 s: the
    // windows' links come up without waiting for that.
    void initTestCase() { qputenv("KWQ_LINK_IDLE_PROBE_MS", "50"); }
    void printToTheEnd() { Tests::printToTheEnd(); }
    void pauseAndResume() { Tests::pauseAndResume(); }
    void stop() { Tests::stop(); }
    void pulledAndRecovered_data() { Tests::pulledAndRecovered_data(); }
    void pulledAndRecovered() { Tests::pulledAndRecovered(); }
};

KWQ_SCREEN_TEST_MAIN(TestWindowPrints)
#include "tst_windowprints.moc"
