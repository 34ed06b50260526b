// Full repaint of the screen: each registered screen scene (the screenshot
// tool's scene files) built once as a real screen object, then repainted
// whole into a 1024 x 600 image through its own paint event, the default
// build's turn included. Besides the time per frame, each benchmark reports
// it as a share of the 16 ms frame budget (goal: below 1), so the default
// build reads next to the portrait build.

#include "scenes.h"
#include "screenfixture.h"
#include "screenkit.h"
#include "testroot.h"

#include <QApplication>
#include <QImage>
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
    QImage panel(1024, 600, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fixture->screen().render(&panel);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(panel.constBits());
    }
    const double msPerFrame = seconds * 1000.0 / double(state.iterations());
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["budget_ratio"] = msPerFrame / FRAME_BUDGET_MS;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kwqscreen::useScreenDpi();
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (qEnvironmentVariableIsEmpty("KWQ_SYSROOT"))
        qputenv("KWQ_SYSROOT", root.path().toLocal8Bit());
    if (!kwqtest::setUp(argv[0]) || !kwqscreen::pinFonts())
        return 1;

    // Every screen scene, portrait build then default build, side by side.
    QList<QPair<kwqshot::Scene, kwqshot::SceneContext>> all;
    for (UiBuild build : kwqscreen::allBuilds()) {
        if (!kwqscreen::useBuild(build))
            return 1;
        const kwqshot::SceneContext context{build, QStringLiteral("en"), kwqscreen::canvasSize(build)};
        for (const kwqshot::Scene &scene : kwqshot::collectScenes(context))
            if (scene.isScreen())
                all.append({scene, context});
    }
    for (const auto &entry : all) {
        const QString name = entry.first.name + QLatin1Char('/') + kwqscreen::buildName(entry.second.build);
        benchmark::RegisterBenchmark(qPrintable(name), [entry](benchmark::State &state) {
            repaint(state, entry.first, entry.second);
        })->Unit(benchmark::kMillisecond)->MinTime(0.2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
