#ifndef KWQ_PROGRESSFRAME_H
#define KWQ_PROGRESSFRAME_H

// The progress-screen frame shared by the installer and the factory-restore
// program: a 1024 x 600 full-screen window that starts one worker on a
// thread of its own shortly after start, a screen with a title, a status
// line and a bar that creeps forward while the worker runs, the outcome
// when the worker's result is in, and the end 4 s later.
//
// The frame is written once. What differs between the two programs (texts,
// log tag, layout flag, extra lines, worker) is a ProgressProfile; each
// program has its own small MainWindow and PaintWidget, in its own
// namespace, built on ProgressWindow and ProgressScreen.
//
// Timeline (ProgressTiming): t = 0 the running text and an empty bar, one
// step per 100 ms up to 149 of 150; t = 500 ms the worker starts; the
// window polls every 500 ms and, once the worker and its thread are gone,
// hands the result to the screen, which shows it with a full bar and asks
// to close 4000 ms later.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace kwqprogress {

class ProgressTask;

// What differs between the two programs.
struct ProgressProfile
{
    const char *logTag = "";   // "[Installer]"; every debug line of the frame starts with it
    // Screen texts, source texts of the catalogue context "PaintWidget".
    const char *title = "";
    const char *running = "";
    const char *success = "";
    const char *failure = "";
    // The layout flag: true paints the 1024 x 600 canvas unrotated, false
    // the 600 x 1024 canvas turned onto the panel. Read at lay-out and at
    // every paint.
    std::function<bool()> portrait;
    // Lines under the title (the installer's versions), translated or in
    // English; none when empty.
    std::function<QStringList(bool translated)> extraLines;
    // The screen font's family and style.
    QString fontFamily;
    QString fontStyle;
};

// The frame's delays. Tests shorten them; the programs use the defaults.
struct ProgressTiming
{
    int startDelayMs = 500;    // window shown to worker started
    int exitPollMs = 500;      // the window's check for the worker's end
    int progressStepMs = 100;  // one step of the bar
    int closeDelayMs = 4000;   // result shown to close asked for
};
ProgressTiming progressTiming();
void setProgressTiming(const ProgressTiming &timing);

// Places on the canvas, as left, top, width, height.
struct ProgressLayout
{
    QSize canvas;  // 1024 x 600 unrotated, 600 x 1024 rotated
    QRect header;  // band in the header colour; the title's box
    QRect body;    // black below it
    QRect status;  // status text, 3H/4 - 60
    QRect bar;     // progress bar, at 3H/4
    int firstLineTop = 0;       // the first extra line's top
    static constexpr int LINE_STEP = 40;
    static constexpr int LINE_HEIGHT = 35;

    // Box of extra line `index` (0 first).
    QRect line(int index) const;
};
ProgressLayout progressLayout(bool portrait);

// The bar's range: it stops one step short of full while the worker runs.
constexpr int PROGRESS_MAX = 150;

} // namespace kwqprogress

#endif // KWQ_PROGRESSFRAME_H
