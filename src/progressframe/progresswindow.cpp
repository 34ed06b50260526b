// The progress window's form, the worker's start and wiring, and the poll
// that hands the worker's result to the screen.

#include "progresswindow.h"

#include "progressscreen.h"
#include "progresstask.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLocale>
#include <QThread>

namespace kwqprogress {

namespace {

constexpr int PANEL_WIDTH = 1024;
constexpr int PANEL_HEIGHT = 600;

void fixSize(QWidget *widget)
{
    widget->setMinimumSize(PANEL_WIDTH, PANEL_HEIGHT);
    widget->setMaximumSize(PANEL_WIDTH, PANEL_HEIGHT);
    widget->setGeometry(0, 0, PANEL_WIDTH, PANEL_HEIGHT);
}

} // namespace

ProgressWindow::ProgressWindow(const ProgressProfile &p, const ScreenFactory &makeScreen,
                               const WorkerFactory &worker, QWidget *parent)
    : QMainWindow(parent)
    , profile(p)
    , makeWorker(worker)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindow"));
    resize(PANEL_WIDTH, PANEL_HEIGHT);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ui.mainWidget = makeScreen(this);
    ui.mainWidget->setObjectName(QStringLiteral("mainWidget"));
    setCentralWidget(ui.mainWidget);
    fixSize(this);
    fixSize(ui.mainWidget);

    connect(ui.mainWidget, &ProgressScreen::triggerClose, this, &ProgressWindow::onClose, Qt::DirectConnection);

    const ProgressTiming timing = progressTiming();
    startTimer.setSingleShot(true);
    connect(&startTimer, &QTimer::timeout, this, &ProgressWindow::onStartTask);
    startTimer.start(timing.startDelayMs);
    connect(&exitTimer, &QTimer::timeout, this, &ProgressWindow::onExitPoll);
    // The poll runs from the start and does nothing until both worker flags are set.
    exitTimer.start(timing.exitPollMs);
}

ProgressWindow::~ProgressWindow()
{
    startTimer.stop();
    exitTimer.stop();
}

void ProgressWindow::logLine(const char *text) const
{
    qDebug().noquote() << profile.logTag << text;
}

void ProgressWindow::onStartTask()
{
    ProgressTask *task = makeWorker();
    auto *thread = new QThread();
    // A task with a parent cannot be moved, so the factory must return one without. After the move
    // processLoop runs in the new thread, because the task lives there.
    task->moveToThread(thread);
    // Queued, so the slots run in the window's thread and the plain flags need no lock. The worker
    // emits its result before it is deleted, so the result is recorded first.
    connect(task, &ProgressTask::taskResult, this, &ProgressWindow::onTaskFinished, Qt::QueuedConnection);
    connect(task, &QObject::destroyed, this, &ProgressWindow::onTaskDestroyed, Qt::QueuedConnection);
    connect(task, &ProgressTask::taskFinished, thread, &QThread::quit);
    connect(thread, &QThread::started, task, &ProgressTask::processLoop);
    // Teardown runs as a chain: taskFinished makes the thread quit, its finished signal deletes
    // both the task and the thread object, and each destroyed signal sets a flag here. The
    // connections must exist before the thread starts, or a quick job could end unnoticed.
    connect(thread, &QThread::finished, task, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &ProgressWindow::onThreadDestroyed, Qt::QueuedConnection);
    workerStarted = true;
    thread->start(QThread::InheritPriority);
}

void ProgressWindow::onTaskFinished(bool result)
{
    // Only recorded here; the screen gets it from onExitPoll once the worker is gone.
    resultOK = result;
    isReceivedMsg = true;
}

void ProgressWindow::onTaskDestroyed()
{
    logLine("task destroyed");
    isTaskDestroyed = true;
}

void ProgressWindow::onThreadDestroyed()
{
    logLine("thread destroyed");
    isThreadDestroyed = true;
}

void ProgressWindow::onExitPoll()
{
    if (!isTaskDestroyed || !isThreadDestroyed)
        return;
    if (!isReceivedMsg) {
        logLine("not receive result");
        return;
    }
    // Stopped first, so the result is handed over once.
    exitTimer.stop();
    handOverResult(resultOK);
}

void ProgressWindow::onClose()
{
    close();
    afterClose();
}

void ProgressWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return;
    // While the worker runs (started, and it or its thread still there)
    // the key is ignored.
    if (workerStarted && !(isTaskDestroyed && isThreadDestroyed))
        return;
    // Before the start delay has passed, Escape also cancels the pending worker, which would
    // otherwise start behind a closed window.
    startTimer.stop();
    close();
}

} // namespace kwqprogress
