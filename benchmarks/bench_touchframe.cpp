// Touch to frame: on every screen scene of the screenshot tool, both
// builds, the screen shown as the panel's window; a finger goes down on a
// button of the page and comes up beside it (slid off, so the page stays
// as it is), each handed to the window as the device's touch input hands
// it to Qt, and the time runs from handing it in to the end of the paint
// it causes. Beside it, in the same iterations, the floor: the same touch
// path to a plain widget of the panel's size that repaints with one fill.
//
// Counters per scene: press_ms and release_ms (medians), their floors,
// and the ratios to the floor; scenes whose page shows nothing a press
// marks report no_button and are not timed. silent_releases counts the
// places tried where a release cleared the press's mark without a repaint
// (the pressed look stays on the panel).

#include "benchfiles.h"
#include "benchscenes.h"
#include "benchscreen.h"
#include "benchwindow.h"
#include "frameinspector.h"
#include "scenes.h"
#include "screenfixture.h"
#include "screenkit.h"
#include "testroot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

struct TouchBench
{
    // Which page shows, as one number.
    static int page(PaintWidget &s)
    {
        FrameInspector frame(s);
        return int(frame.visiblePage()) * 100 + int(frame.visibleTabPage());
    }
    static void clearMarks(PaintWidget &s)
    {
        for (UIComponent *c : PaintWidgetInspector::components(s))
            if (c->isComponentPressed())
                c->clearPressed();
    }
    static bool anyMarked(const PaintWidget &s)
    {
        for (UIComponent *c : PaintWidgetInspector::components(s))
            if (c->isComponentPressed())
                return true;
        return false;
    }
    static void stopTimers(PaintWidget &s)
    {
        for (int t = int(ScreenTimer::Loading); t <= int(ScreenTimer::CameraConnect); ++t)
            PaintWidgetInspector::timer(s, ScreenTimer(t)).stop();
        for (QTimer *timer : s.findChildren<QTimer *>())
            timer->stop();
    }
    static void send(PaintWidget &s, QEvent::Type type, const QPoint &canvasPoint)
    {
        const QPoint panel = kwqscreen::panelPoint(canvasPoint, s.build());
        QMouseEvent event(type, panel, s.mapToGlobal(panel), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s, &event);
    }
    // Where a finger may go down on the page: the centres of the shown
    // buttons a press marks, then every point of a coarse grid a press
    // marks anything at (keys, rows, confirm panels). Each comes with the
    // points where it may come up without acting: off the button's touch
    // area, else a short way off in each direction.
    static QList<QPair<QPoint, QList<QPoint>>> candidates(PaintWidget &s)
    {
        const QSize canvas = PaintWidgetInspector::canvasOf(s);
        const QRect inside(QPoint(0, 0), canvas);
        const int shown = page(s);
        QList<QPair<QPoint, QList<QPoint>>> out;
        for (UIComponent *c : PaintWidgetInspector::components(s)) {
            auto *button = dynamic_cast<ImageButton *>(c);
            if (!button || !button->isVisible())
                continue;
            const QPoint centre = kwqscreen::ScreenFixture::centreOf(*button);
            if (!inside.contains(centre))
                continue;
            send(s, QEvent::MouseButtonPress, centre);
            const bool marked = button->isPressed() && page(s) == shown;
            clearMarks(s);
            if (!marked)
                continue;
            QList<QPoint> offs;
            for (const int step : {4, -4}) {
                QPoint off = centre;
                while (inside.contains(off) && button->hitTest(off, false))
                    off.rx() += step;
                if (inside.contains(off))
                    offs << off;
            }
            out.append({centre, offs});
        }
        for (int y = 12; y < canvas.height(); y += 24) {
            for (int x = 12; x < canvas.width(); x += 24) {
                const QPoint p(x, y);
                send(s, QEvent::MouseButtonPress, p);
                const bool marked = anyMarked(s) && page(s) == shown;
                clearMarks(s);
                if (!marked)
                    continue;
                QList<QPoint> offs;
                for (const QPoint d : {QPoint(60, 0), QPoint(-60, 0), QPoint(0, 60), QPoint(0, -60)})
                    if (inside.contains(p + d))
                        offs << p + d;
                out.append({p, offs});
            }
        }
        return out;
    }
    // True when a press at `at` and a release at `off` each repaint, the
    // release clears every mark and the page stays as it was. A release
    // that acted leaves `spoiled` set: the screen must be built again.
    // `silent` is set when the release cleared the mark without a repaint
    // (the press's mark stays on the panel until something else repaints).
    static bool tryTouch(PaintWidget &s, const QPoint &at, const QPoint &off, bool &spoiled, bool &silent)
    {
        const int shown = page(s);
        const int pressFrames = kwqscreen::countRepaints(s, [&] { send(s, QEvent::MouseButtonPress, at); });
        const bool marked = anyMarked(s);
        const int releaseFrames = kwqscreen::countRepaints(s, [&] { send(s, QEvent::MouseButtonRelease, off); });
        const bool cleared = !anyMarked(s);
        clearMarks(s);
        spoiled = page(s) != shown;
        silent = marked && cleared && releaseFrames == 0 && !spoiled;
        return marked && pressFrames >= 1 && releaseFrames >= 1 && cleared && !spoiled;
    }
};
using Touch = TouchBench;

namespace {

using benchfiles::median;
using benchwindow::msToFrame;

void touchToFrame(benchmark::State &state, const kwqshot::Scene &scene, const kwqshot::SceneContext &context,
                  benchwindow::FloorWidget &floor)
{
    if (!kwqscreen::useBuild(context.build) || !kwqscreen::useLanguage(context.language)) {
        state.SkipWithError("resources do not load");
        return;
    }
    // Find where to touch; a trial whose release acted spoils the screen,
    // which is then built again for the next trial.
    // Only touches repaint: the screen's timers (busy animations, clocks)
    // are stopped.
    const auto build = [&] {
        auto made = kwqshot::makeScreen(scene, context);
        Touch::stopTimers(made->screen());
        made->screen().show();
        benchwindow::settle();
        return made;
    };
    auto fixture = build();
    const auto places = Touch::candidates(fixture->screen());
    QPoint at, beside;
    bool found = false;
    int rebuilt = 0;
    int silentReleases = 0;
    // A few places at most: a page where none of them works reports none.
    constexpr int MAX_PLACES = 24;
    for (int i = 0; i < places.size() && i < MAX_PLACES && !found && rebuilt < 4; ++i) {
        for (const QPoint &off : places.at(i).second) {
            bool spoiled = false;
            bool silent = false;
            const bool works = Touch::tryTouch(fixture->screen(), places.at(i).first, off, spoiled, silent);
            silentReleases += silent ? 1 : 0;
            if (works) {
                at = places.at(i).first;
                beside = off;
                found = true;
                break;
            }
            if (spoiled) {
                fixture = build();
                ++rebuilt;
            }
        }
    }
    // Every run carries every counter (the table reporters want them).
    for (const char *name : {"press_ms", "release_ms", "floor_press_ms", "floor_release_ms", "press_vs_floor",
                             "release_vs_floor", "worst_ms"})
        state.counters[name] = 0;
    state.counters["silent_releases"] = silentReleases;
    state.counters["no_button"] = found ? 0 : 1;
    if (!found) {
        for (auto _ : state) {
        }
        return;
    }
    PaintWidget &s = fixture->screen();
    const int page = Touch::page(s);
    benchwindow::TouchPanel panel(s.windowHandle());
    benchwindow::TouchPanel floorPanel(floor.windowHandle());
    const QPoint pressAt = kwqscreen::panelPoint(at, context.build);
    const QPoint releaseAt = kwqscreen::panelPoint(beside, context.build);
    const QPoint floorAt(512, 300);
    std::vector<double> press, release, floorPress, floorRelease;
    for (auto _ : state) {
        press.push_back(msToFrame(s, [&] { panel.press(pressAt); }));
        release.push_back(msToFrame(s, [&] { panel.release(releaseAt); }));
        floorPress.push_back(msToFrame(floor, [&] { floorPanel.press(floorAt); }));
        floorRelease.push_back(msToFrame(floor, [&] { floorPanel.release(floorAt); }));
        if (press.back() < 0 || release.back() < 0 || Touch::page(s) != page) {
            const QString why = QStringLiteral("no frame or another page: press %1 ms, release %2 ms, page %3 -> %4")
                                    .arg(press.back()).arg(release.back()).arg(page).arg(Touch::page(s));
            state.SkipWithError(qPrintable(why));
            return;
        }
    }
    s.hide();
    const double p = median(press), r = median(release), fp = median(floorPress), fr = median(floorRelease);
    state.counters["press_ms"] = p;
    state.counters["release_ms"] = r;
    state.counters["floor_press_ms"] = fp;
    state.counters["floor_release_ms"] = fr;
    state.counters["press_vs_floor"] = fp > 0 ? p / fp : 0;
    state.counters["release_vs_floor"] = fr > 0 ? r / fr : 0;
    state.counters["worst_ms"] = std::max(benchfiles::highest(press), benchfiles::highest(release));
}

} // namespace

namespace {

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    benchscreen::beforeApplication();
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (!benchscreen::afterApplication(root, argv[0]))
        return 1;

    benchwindow::FloorWidget floor;
    floor.show();
    benchwindow::settle();

    QList<benchscenes::Entry> all;
    if (!benchscenes::screenScenes(all))
        return 1;
    for (const auto &entry : all) {
        benchmark::RegisterBenchmark(qPrintable(benchscenes::nameOf(entry)), [entry, &floor](benchmark::State &state) {
            touchToFrame(state, entry.first, entry.second, floor);
        })->Unit(benchmark::kMillisecond)->Iterations(15);
    }
    return benchscreen::runRegistered(argc, argv);
}
