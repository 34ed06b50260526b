// Print start to first line: a 200 MB print on a USB stick, its pop-up
// open on the Print tab of the real main window (default build, offscreen)
// with the simulated board connected; the finger comes up on the pop-up's
// Print button (handed to the window as the touch input does) and the time
// runs until the board receives the print's first line. The source is
// dropped from the page cache before each start and the G-code cache is
// empty, so the load copies the stick's file as a first print of it does.
//
// Beside it, in the same iteration, the floor: a plain copy of the same
// file (1 MiB reads and writes) into the cache folder, equally cold.
// Counters: the time to the first line and the time to the loaded file
// (the window's load result), each as a ratio to the plain copy (median,
// lowest, highest); the G-code load itself (from the loader's log lines)
// as the same ratio, with the time before it (tap to load) and after it
// (to the window's result); the plain copy's time; and the time from the
// loaded file to the first line, which is the link's.
//
// Set KWQ_BENCH_GCODE_MB to change the file size (default 200).

#include "benchfiles.h"
#include "benchscreen.h"
#include "benchwindow.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "linkharness.h"
#include "mainwindowinspector.h"
#include "printinspector.h"
#include "printtree.h"
#include "screenfixture.h"
#include "screenkit.h"
#include "systeminspector.h"
#include "testroot.h"
#include "windowprint.h"

#include "global.h"
#include "kwqplatform.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <vector>

struct PrintStartBench
{
    static bool connected(PaintWidget &s) { return FrameInspector(s).isSerialConnected(); }
    static bool printing(PaintWidget &s)
    {
        HomeInspector home(s);
        return home.isPrinting() || home.isFileLoading() || home.isPrintLoading();
    }
    static bool popupShown(PaintWidget &s) { return PrintInspector(s).showPopupPanel(); }
    // The USB storage's root on the Print tab.
    static void openUsbStorage(PaintWidget &s)
    {
        FrameInspector frame(s);
        PrintInspector print(s);
        frame.setCurrentTab(3);
        frame.currentTab() = 3;
        print.currentFolderView() = 3;
        print.showPopupPanel() = false;
        SystemInspector(s).messageBox().setVisible(false);
        print.fileManager().makeRoot(QString::fromLatin1(MEDIA_ROOT), true);
        print.updateModelInfos();
    }
    static const ImageButton &entry(PaintWidget &s, int i) { return PrintInspector(s).buttonModels().at(i); }
    static const ImageButton &printButton(PaintWidget &s) { return PrintInspector(s).buttonPrint(); }
};
using Screen = PrintStartBench;

namespace {

using benchfiles::median;
using Clock = std::chrono::steady_clock;

// When the loader's G-code load began and ended, from its log lines (any
// thread writes them).
std::atomic<long long> loadBeganNs{0};
std::atomic<long long> loadEndedNs{0};

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.startsWith(QLatin1String("[GCodeFile] load:")))
        loadBeganNs = nowNs();
    else if (text.startsWith(QLatin1String("[GCodeFile] fetch recover result")))
        loadEndedNs = nowNs();
}

// Run the event loop until done() holds or limitMs passed.
template <class Done>
bool runUntil(Done &&done, int limitMs)
{
    const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (Clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Rig
{
    QString source;
    QString cache;
    simboard::SimBoard board{linktest::quickBoard()};
    std::atomic<long long> firstLineNs{0};
    std::unique_ptr<kwqapp::TestWindow> window;
    Clock::time_point loadedAt;
    bool loaded = false;
};

// A tap on a button of the window's screen, through its window.
void tap(PaintWidget &s, benchwindow::TouchPanel &panel, const ImageButton &button)
{
    s.repaint(); // buttons are placed by the paint
    const QPoint at = s.mapTo(s.window(), kwqscreen::panelPoint(kwqscreen::ScreenFixture::centreOf(button)));
    panel.press(at);
    benchwindow::settle();
    panel.release(at);
    benchwindow::settle();
}

void printStart(benchmark::State &state, Rig &rig)
{
    PaintWidget &s = rig.window->screen();
    benchwindow::TouchPanel panel(rig.window->window->windowHandle());
    std::vector<double> plainMs, firstRatio, loadRatio, linkMs, firstMs, loadFileRatio, beforeLoadMs, afterLoadMs;
    for (auto _ : state) {
        // The pop-up of the file on the stick, as two taps open it.
        Screen::openUsbStorage(s);
        tap(s, panel, Screen::entry(s, 0)); // the stick's folder
        tap(s, panel, Screen::entry(s, 0)); // the print
        if (!Screen::popupShown(s)) {
            state.SkipWithError("the pop-up did not open");
            return;
        }

        // The floor, cold.
        benchfiles::dropFromPageCache(rig.source);
        auto t0 = Clock::now();
        const bool copied = benchfiles::plainCopy(rig.source, rig.cache + QStringLiteral("/plain-copy.gcode"));
        const double plain = msBetween(t0, Clock::now());
        benchfiles::dropFromPageCache(rig.cache + QStringLiteral("/plain-copy.gcode"));
        QFile::remove(rig.cache + QStringLiteral("/plain-copy.gcode"));

        // The start, cold and with no cache.
        for (const char *name : {"/current-print.cfg", "/current-print.gcode", "/current-print.data"})
            QFile::remove(rig.cache + QLatin1String(name));
        benchfiles::dropFromPageCache(rig.source);
        rig.firstLineNs = 0;
        rig.loaded = false;
        loadBeganNs = 0;
        loadEndedNs = 0;
        s.repaint();
        const QPoint at = s.mapTo(s.window(), kwqscreen::panelPoint(kwqscreen::ScreenFixture::centreOf(Screen::printButton(s))));
        panel.press(at);
        benchwindow::settle();
        t0 = Clock::now();
        panel.release(at);
        const bool first = runUntil([&] { return rig.firstLineNs.load() != 0; }, 120000);
        if (!copied || !first || !rig.loaded || loadBeganNs == 0 || loadEndedNs == 0) {
            state.SkipWithError("no first line");
            return;
        }
        const Clock::time_point firstAt{std::chrono::nanoseconds(rig.firstLineNs.load())};
        const Clock::time_point loadBegan{std::chrono::nanoseconds(loadBeganNs.load())};
        const Clock::time_point loadEnded{std::chrono::nanoseconds(loadEndedNs.load())};
        loadFileRatio.push_back(msBetween(loadBegan, loadEnded) / plain);
        beforeLoadMs.push_back(msBetween(t0, loadBegan));
        afterLoadMs.push_back(msBetween(loadEnded, rig.loadedAt));
        const double toFirst = msBetween(t0, firstAt);
        plainMs.push_back(plain);
        firstMs.push_back(toFirst);
        firstRatio.push_back(toFirst / plain);
        loadRatio.push_back(msBetween(t0, rig.loadedAt) / plain);
        linkMs.push_back(msBetween(rig.loadedAt, firstAt));

        // Stop the print and wait until the screen is idle again.
        emit s.printStop();
        if (!runUntil([&] { return !Screen::printing(s); }, 60000)) {
            state.SkipWithError("the print did not stop");
            return;
        }
        benchfiles::dropFromPageCache(rig.cache + QStringLiteral("/current-print.gcode"));
    }
    QStringList each;
    for (const double r : loadFileRatio)
        each << QString::number(r, 'f', 2);
    state.SetLabel(qPrintable(QStringLiteral("load / copy per start: ") + each.join(QLatin1Char(' '))));
    state.counters["plain_copy_ms"] = median(plainMs);
    state.counters["first_line_ms"] = median(firstMs);
    state.counters["first_line_vs_copy"] = median(firstRatio);
    state.counters["first_line_vs_copy_min"] = benchfiles::lowest(firstRatio);
    state.counters["first_line_vs_copy_max"] = benchfiles::highest(firstRatio);
    state.counters["loaded_vs_copy"] = median(loadRatio);
    state.counters["loaded_vs_copy_min"] = benchfiles::lowest(loadRatio);
    state.counters["loaded_vs_copy_max"] = benchfiles::highest(loadRatio);
    state.counters["loaded_to_first_line_ms"] = median(linkMs);
    state.counters["load_file_vs_copy"] = median(loadFileRatio);
    state.counters["load_file_vs_copy_min"] = benchfiles::lowest(loadFileRatio);
    state.counters["load_file_vs_copy_max"] = benchfiles::highest(loadFileRatio);
    state.counters["tap_to_load_ms"] = median(beforeLoadMs);
    state.counters["load_to_loaded_ms"] = median(afterLoadMs);
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    benchscreen::beforeApplication();
    QApplication app(argc, argv);
    // The device root lies on a disk file system (not a memory one), so
    // that a file dropped from the page cache is read from the disk.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kwq-printstart-XXXXXX"));
    if (!benchscreen::afterApplication(root, argv[0]) || !kwqscreen::useBuild(UiBuild::Default))
        return 1;

    kwqapp::freshApplication(false);
    Rig rig;
    const QByteArray mb = qgetenv("KWQ_BENCH_GCODE_MB");
    rig.source = kwqtest::path(QStringLiteral("/media/sda1/print.gcode"));
    QDir().mkpath(QFileInfo(rig.source).absolutePath());
    benchfiles::generatePrint(rig.source, mb.isEmpty() ? 200 : mb.toLongLong());
    printtree::writeData(kwqtest::path(QStringLiteral("/media/sda1/print.data")), QColor(200, 40, 40));
    rig.cache = applicationFolder(APP_GCODE_CACHE_DIR);
    QDir().mkpath(rig.cache);

    // The print's first command marks the first line on the board.
    rig.board.setHandler("G21", [&rig](simboard::SimBoard &, simboard::Machine &, const simboard::Command &,
                                       simboard::Reply &reply) {
        long long none = 0;
        rig.firstLineNs.compare_exchange_strong(
            none, std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
        reply.ack();
    });
    if (!linktest::plugIn(rig.board))
        return 1;
    rig.window = std::make_unique<kwqapp::TestWindow>(UiBuild::Default);
    QObject::connect(rig.window->window.get(), &MainWindow::printFileLoad, [&rig](bool ok, GCodeStat, int) {
        rig.loadedAt = Clock::now();
        rig.loaded = ok;
    });
    rig.window->window->resize(1024, 600);
    rig.window->window->show();
    PaintWidget &s = rig.window->screen();
    kwqscreen::splashOver(s);
    if (!runUntil([&] { return Screen::connected(s); }, 30000))
        return 1;

    benchmark::RegisterBenchmark("print-start/usb-200MB/default", [&rig](benchmark::State &state) {
        printStart(state, rig);
    })->Unit(benchmark::kMillisecond)->Iterations(5);
    benchscreen::runRegistered(argc, argv);
    rig.window.reset();
    rig.board.stop();
    return 0;
}
