#ifndef KWQ_PROGRESSWINDOW_H
#define KWQ_PROGRESSWINDOW_H

// The progress screen's window (each program's MainWindow builds on it):
// it holds the screen, starts the worker on its own thread after the start
// delay, polls for the worker's end and then hands the result to the
// screen. Escape closes the window, except while the worker runs: a job
// that replaces programs or resets the printer is never cut off from here.

#include "progressframe.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>

namespace kwqprogress {

class ProgressScreen;
class ProgressTask;

class ProgressWindow : public QMainWindow
{
    Q_OBJECT

public:
    using ScreenFactory = std::function<ProgressScreen *(QWidget *parent)>;
    using WorkerFactory = std::function<ProgressTask *()>;

    // The form: the screen made by `makeScreen` as the central widget,
    // both 1024 x 600. The worker made by `makeWorker` starts after the start
    // delay.
    ProgressWindow(const ProgressProfile &profile, const ScreenFactory &makeScreen, const WorkerFactory &makeWorker,
                   QWidget *parent);
    ~ProgressWindow() override;

    ProgressScreen *screen() const { return ui.mainWidget; }

public slots:
    void onTaskFinished(bool result);
    void onTaskDestroyed();
    void onThreadDestroyed();
    // Close the window (and, in the restore program, hand the screen back).
    void onClose();

protected:
    // Send the result signal of the program (the screen's result slot is
    // connected to it).
    virtual void handOverResult(bool result) = 0;
    // What the program does after the window closed through the screen.
    virtual void afterClose() {}
    void keyReleaseEvent(QKeyEvent *event) override;

    const ProgressProfile profile;

private:
    friend struct ProgressInspector;

    struct Form
    {
        ProgressScreen *mainWidget = nullptr;
    };

    void onStartTask();
    void onExitPoll();
    void logLine(const char *text) const;

    Form ui;
    WorkerFactory makeWorker;
    QTimer startTimer;
    QTimer exitTimer;
    bool isTaskDestroyed = false;
    bool isThreadDestroyed = false;
    bool resultOK = false;
    bool isReceivedMsg = false;
    bool workerStarted = false;
};

} // namespace kwqprogress

#endif // KWQ_PROGRESSWINDOW_H
