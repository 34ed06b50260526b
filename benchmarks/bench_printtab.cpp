// The Print tab's heavy steps, both builds, against the 100 ms limit (below
// six frames) that a person reads as an answer to a tap:
//   page turn   a folder of 24 print files whose print data files are about
//               1 MB each (a snapshot that does not compress): the next or
//               previous page filled and the screen repainted whole, with
//               the previews the screen keeps, and on a first visit, where
//               each tile's preview is read and scaled;
//   dashboard   a history of 5,000 records: the copy taken from the store,
//               the first page's previews, the screen repainted whole.
// Each benchmark reports its time and its share of the 100 ms limit
// (goal: below 1), beside a plain repaint of the same screen.

#include "benchscreen.h"
#include "printtree.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "printinspector.h"
#include "screenkit.h"
#include "testroot.h"

#include "paintwidget-print.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double ANSWER_LIMIT_MS = 100.0;
constexpr int FOLDER_FILES = 24;
constexpr int HISTORY_RECORDS = 5000;

} // namespace

struct PrintBench
{
    static void onTab(PaintWidget &s, int view)
    {
        FrameInspector frame(s);
        PrintInspector print(s);
        kwqscreen::splashOver(s);
        frame.currentTab() = 3;
        frame.setCurrentTab(3);
        print.currentFolderView() = view;
    }
    // A folder of print files with large print data, opened at its root.
    static void bigFolder(PaintWidget &s)
    {
        PrintInspector print(s);
        const QString root = kwqtest::path(QStringLiteral("/home/root"));
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        const QByteArray snapshot = printtree::png(QColor(200, 40, 40), QSize(640, 480), true);
        for (int i = 0; i < FOLDER_FILES; ++i) {
            const QString base = root + QStringLiteral("/part%1").arg(i, 2, 10, QLatin1Char('0'));
            printtree::writeGcode(base + QStringLiteral(".gcode"));
            printtree::writeData(base + QStringLiteral(".data"), QColor(), true, snapshot);
        }
        onTab(s, 1);
        print.fileManager().makeRoot(QString::fromLatin1(LOCAL_STORAGE_ROOT), false);
        print.updateModelInfos();
    }
    // Turn the page (forth, then back) and fill it.
    static void turnPage(PaintWidget &s)
    {
        PrintInspector print(s);
        if (print.fileManager().getCurrentIndex() + 1 < print.fileManager().getPages())
            print.fileManager().nextPage();
        else
            print.fileManager().prevPage();
        print.updateModelInfos();
    }
    // A page never shown before: every preview read and scaled.
    static void forgetPreviews(PaintWidget &s) { PrintInspector(s).listPreviewCache().reset(); }
    static void bigHistory(PaintWidget &s)
    {
        printtree::makeTree();
        QList<PrintLogItem> items;
        QStringList tags;
        const QString file = kwqtest::path(QStringLiteral("/home/root/cube.gcode"));
        for (int i = 0; i < HISTORY_RECORDS; ++i) {
            items << printtree::historyItem(file, QStringLiteral("task-%1").arg(i), 1700000000 + i, 600 + i, 1.5f);
            tags << (i % 3 == 0 ? QStringLiteral("PLA") : QString());
        }
        printtree::setHistory(items, tags, {});
        onTab(s, -3);
    }
    static void openDashboard(PaintWidget &s)
    {
        PrintInspector print(s);
        print.summaryPageIndex() = 0;
        print.loadSummaryTaskList();
        print.updateSummaryTaskListImages(print.printSummaryList());
    }
};
using Bench = PrintBench;

namespace {

enum class Step { Repaint, PageTurn, PageTurnCold, Dashboard };

void run(benchmark::State &state, UiBuild build, Step step, bool dashboard)
{
    if (!kwqscreen::useBuild(build) || !kwqscreen::useLanguage(QStringLiteral("en"))) {
        state.SkipWithError("resources do not load");
        return;
    }
    kwqscreen::ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    if (dashboard) {
        Bench::bigHistory(s);
        Bench::openDashboard(s);
    } else {
        Bench::bigFolder(s);
    }
    QImage panel(1024, 600, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (step == Step::PageTurnCold)
            Bench::forgetPreviews(s);
        if (step == Step::PageTurn || step == Step::PageTurnCold)
            Bench::turnPage(s);
        else if (step == Step::Dashboard)
            Bench::openDashboard(s);
        s.render(&panel);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(panel.constBits());
    }
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["limit_ratio"] = ms / ANSWER_LIMIT_MS;
}

} // namespace

int main(int argc, char *argv[])
{
    benchscreen::beforeApplication();
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (!benchscreen::afterApplication(root, argv[0]))
        return 1;

    for (UiBuild build : kwqscreen::allBuilds()) {
        const QString name = kwqscreen::buildName(build);
        const struct
        {
            const char *what;
            Step step;
            bool dashboard;
        } cases[] = {{"folder/repaint", Step::Repaint, false},
                     {"folder/page-turn", Step::PageTurn, false},
                     {"folder/page-turn-first-visit", Step::PageTurnCold, false},
                     {"dashboard/repaint", Step::Repaint, true},
                     {"dashboard/open-5000", Step::Dashboard, true}};
        for (const auto &c : cases) {
            const Step step = c.step;
            const bool dashboard = c.dashboard;
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("%1/%2").arg(QLatin1String(c.what), name)),
                                         [build, step, dashboard](benchmark::State &state) {
                                             run(state, build, step, dashboard);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
        }
    }
    return benchscreen::runRegistered(argc, argv);
}
