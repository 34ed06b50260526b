/*
 * Static pass-throughs that let a test read the state of a ProgressScreen and its ProgressWindow
 * and call their timer slots by hand. A test can hold the timers back and take the steps itself:
 * start, exit polls, bar steps, close. Nothing is stored here; each call acts on the object passed
 * in.
 */
#ifndef KWQ_PROGRESSINSPECTOR_H
#define KWQ_PROGRESSINSPECTOR_H

// What the tests may read, set and call of the progress-screen frame.

#include "progressframe/progressscreen.h"
#include "progressframe/progresstask.h"
#include "progressframe/progresswindow.h"
#include "componentinspector.h"

namespace kwqprogress {

struct ProgressInspector
{
    // ---- The screen ----
    static int barValue(const ProgressScreen &s) { return s.progressUpdate.getCurrentValue(); }
    static int barMax(const ProgressScreen &s) { return s.progressUpdate.getMaxValue(); }
    static QRect barRect(const ProgressScreen &s) { return ComponentInspector::barRect(s.progressUpdate); }
    static bool finished(const ProgressScreen &s) { return s.isFinished; }
    static bool result(const ProgressScreen &s) { return s.resultOK; }
    static QFont font(const ProgressScreen &s) { return s.tab1_numberFont; }
    static int progressInterval(const ProgressScreen &s) { return s.progressTimer.interval(); }
    // The delay after which the screen asks to close; -1 when not armed.
    static int closeDelay(const ProgressScreen &s) { return s.closeTimer.isActive() ? s.closeTimer.interval() : -1; }
    // The timer ticks, as the timers deliver them.
    static void stepProgress(ProgressScreen &s) { s.onProgressStep(); }
    static void fireClose(ProgressScreen &s)
    {
        // Stopped first, as a one-shot timer would be once it fired, so the close cannot come a
        // second time and closeDelay() reads -1 afterwards.
        s.closeTimer.stop();
        s.onFinishedStage();
    }

    // ---- The window ----
    static void setWorker(ProgressWindow &w, const ProgressWindow::WorkerFactory &f) { w.makeWorker = f; }
    static int startInterval(const ProgressWindow &w) { return w.startTimer.interval(); }
    static int exitInterval(const ProgressWindow &w) { return w.exitTimer.interval(); }
    static bool startArmed(const ProgressWindow &w) { return w.startTimer.isActive(); }
    static void fireStart(ProgressWindow &w)
    {
        // Same order as fireClose(): a start timer left running would start the task again.
        w.startTimer.stop();
        w.onStartTask();
    }
    // Leaves exitTimer alone: whether polling goes on is up to onExitPoll(), and exitPolling()
    // shows what it chose.
    static void tickExit(ProgressWindow &w) { w.onExitPoll(); }
    static bool exitPolling(const ProgressWindow &w) { return w.exitTimer.isActive(); }
    static bool received(const ProgressWindow &w) { return w.isReceivedMsg; }
    static bool workerGone(const ProgressWindow &w) { return w.isTaskDestroyed && w.isThreadDestroyed; }
};

} // namespace kwqprogress

#endif // KWQ_PROGRESSINSPECTOR_H
