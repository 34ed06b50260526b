// Full repaint of the screen: each registered screen scene (the screenshot
// tool's scene files) built once as a real screen object, then repainted
// whole into a 1024 x 600 image through its own paint event, the default
// build's turn included. Besides the time per frame, each benchmark reports
// it as a share of the 16 ms frame budget (goal: below 1), so the default
// build reads next to the portrait build.
//
// Beside each repaint, in the same iterations, its floor: one fill of the
// canvas and the page's background image (the largest image the frame
// draws, at its place) through the same painter set-up and turn; the
// counters floor_ms and vs_floor give it and the ratio.

#include "benchscenes.h"
#include "benchscreen.h"
#include "scenes.h"
#include "screenfixture.h"
#include "screenkit.h"
#include "testroot.h"

#include "ui/uiimage.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The frame budget of the panel (60 Hz).
constexpr double FRAME_BUDGET_MS = 16.0;

void repaint(benchmark::State &state, const kwqshot::Scene &scene, const kwqshot::SceneContext &context)
{
    if (!kwqscreen::useBuild(context.build) || !kwqscreen::useLanguage(context.language)) {
        state.SkipWithError("resources do not load");
        return;
    }
    const auto fixture = kwqshot::makeScreen(scene, context);
    // The page's background image: the largest image of one frame.
    kwqscreen::RecordingDevice recorded(kwqscreen::canvasSize(context.build));
    fixture->record(recorded);
    QPixmap background;
    QRectF backgroundAt;
    for (const kwqscreen::ImageItem &item : recorded.images()) {
        if (item.target.width() * item.target.height() <= backgroundAt.width() * backgroundAt.height())
            continue;
        backgroundAt = item.target;
        background = item.name.isEmpty() ? QPixmap() : uiLoadPixmap(item.name);
        if (background.isNull()) {
            background = QPixmap(item.size);
            background.fill(QColor(60, 70, 80));
        }
    }
    const QSize canvas = kwqscreen::canvasSize(context.build);
    QImage panel(1024, 600, QImage::Format_RGB32);
    double seconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        fixture->screen().render(&panel);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(panel.constBits());

        start = std::chrono::steady_clock::now();
        {
            QPainter painter(&panel);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                   | QPainter::SmoothPixmapTransform);
            if (context.build == UiBuild::Default) {
                QTransform turn;
                turn.translate(0, panel.height());
                turn.rotate(-90);
                painter.setWorldTransform(turn, false);
            }
            painter.fillRect(QRect(QPoint(0, 0), canvas), kwqshot::DEFAULT_BACKGROUND);
            if (!background.isNull())
                painter.drawPixmap(backgroundAt, background, QRectF(background.rect()));
        }
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(panel.constBits());
    }
    const double msPerFrame = seconds * 1000.0 / double(state.iterations());
    const double floorMs = floorSeconds * 1000.0 / double(state.iterations());
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["budget_ratio"] = msPerFrame / FRAME_BUDGET_MS;
    state.counters["floor_ms"] = floorMs;
    state.counters["vs_floor"] = floorMs > 0 ? msPerFrame / floorMs : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    benchscreen::beforeApplication();
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (!benchscreen::afterApplication(root, argv[0]))
        return 1;

    // Every screen scene, portrait build then default build, side by side.
    QList<benchscenes::Entry> all;
    if (!benchscenes::screenScenes(all))
        return 1;
    for (const auto &entry : all) {
        benchmark::RegisterBenchmark(qPrintable(benchscenes::nameOf(entry)), [entry](benchmark::State &state) {
            repaint(state, entry.first, entry.second);
        })->Unit(benchmark::kMillisecond)->MinTime(0.2);
    }
    return benchscreen::runRegistered(argc, argv);
}
