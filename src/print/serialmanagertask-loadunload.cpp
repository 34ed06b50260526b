// Filament load, unload and pre-load: a short start sequence, then one
// 0.5 mm extrusion step each time the board has worked off everything
// queued, until the task is stopped. Every command of a task is marked as
// such, so that a stop removes the steps not yet written.

#include "serialmanagertask.h"

#include "utility/utility.h"

#include <QDebug>

namespace {

// One extrusion step, mm, and the feed rates, mm/min.
constexpr float FILAMENT_STEP_MM = 0.5f;
constexpr float LOAD_FEED_RATE = 160.0f;
constexpr float UNLOAD_FEED_RATE = 480.0f;
// Length of the start sequence (tool, zero E, first step).
constexpr int FILAMENT_START_COMMANDS = 3;

CommandInfo filamentCommand(const QByteArray &text)
{
    return CommandInfo(text.toStdString(), CommandInfo::UNNUMBERED_LINE, false, true, 0.0f,
                       CommandInfo::GCODE_COMMAND_TYPE_NORMAL);
}

} // namespace

void SerialManagerTask::handleStartLoadUnloadTask(bool isExtrude, int extruder)
{
    loadunloadTaskExtruder = extruder;
    isLoadTask = isUnloadTask = isPreLoadTask = false;
    if (isExtrude) {
        triggerLoadTask = true;
        qDebug() << "[SerialTask]" << "trigger load filament";
    }
    else {
        triggerUnloadTask = true;
        qDebug() << "[SerialTask]" << "trigger unload filament";
    }
    runPassForRequest();
}

void SerialManagerTask::handleStopLoadUnloadTask()
{
    triggerStopLoadUnloadTask = true;
    qDebug() << "[SerialTask]" << "trigger stop load unload task";
    runPassForRequest();
}

void SerialManagerTask::handleStartPreLoadTask(int extruder)
{
    loadunloadTaskExtruder = extruder;
    isLoadTask = isUnloadTask = isPreLoadTask = false;
    triggerPreLoadTask = true;
    qDebug() << "[SerialTask]" << "trigger pre-load filament";
    runPassForRequest();
}

void SerialManagerTask::handleStopPreLoadTask()
{
    triggerStopPreLoadTask = true;
    qDebug() << "[SerialTask]" << "trigger stop pre-load filament";
    runPassForRequest();
}

// Queue the start sequence of a task: select the extruder, zero its
// position, take the first step.
void SerialManagerTask::startFilamentTask(float firstTarget, float feedRate)
{
    commands.push_back(filamentCommand(QStringLiteral("T%1\n").arg(loadunloadTaskExtruder).toLatin1()));
    commands.push_back(filamentCommand("G92 E0\n"));
    commands.push_back(filamentCommand(Utility::GenerateJogCommand('E', firstTarget, feedRate)));
    loadUnloadCommandCount = FILAMENT_START_COMMANDS;
    currentTaskExtrusion = firstTarget;
}

// End whichever task runs and drop its steps not yet written; a command
// already written still runs on the board.
void SerialManagerTask::stopFilamentTask()
{
    isLoadTask = isUnloadTask = isPreLoadTask = false;
    commands.removeLoadUnloadCommand();
    currentTaskExtrusion = 0.0f;
}

// Start and stop requests, in the order load, unload, pre-load, stop
// pre-load, stop load or unload.
void SerialManagerTask::runFilamentRequests(PassState &)
{
    if (triggerLoadTask) {
        triggerLoadTask = false;
        isLoadTask = true;
        startFilamentTask(FILAMENT_STEP_MM, LOAD_FEED_RATE);
        qDebug() << "[SerialTask]" << "start load";
    }
    if (triggerUnloadTask) {
        triggerUnloadTask = false;
        isUnloadTask = true;
        startFilamentTask(-FILAMENT_STEP_MM, UNLOAD_FEED_RATE);
        qDebug() << "[SerialTask]" << "start unload";
    }
    if (triggerPreLoadTask) {
        triggerPreLoadTask = false;
        isPreLoadTask = true;
        startFilamentTask(FILAMENT_STEP_MM, LOAD_FEED_RATE);
        qDebug() << "[SerialTask]" << "start pre-load";
    }
    if (triggerStopPreLoadTask) {
        qDebug() << "[SerialTask]" << "ready to stop pre-load task";
        triggerStopPreLoadTask = false;
        stopFilamentTask();
    }
    if (triggerStopLoadUnloadTask) {
        qDebug() << "[SerialTask]" << "ready to stop load or unload task";
        triggerStopLoadUnloadTask = false;
        stopFilamentTask();
    }
}

// One more step of the running task (the first of load, unload, pre-load),
// once the board has worked off everything queued.
void SerialManagerTask::continueFilamentTask(PassState &)
{
    float step = 0.0f;
    float feed = 0.0f;
    if (isLoadTask) {
        step = FILAMENT_STEP_MM;
        feed = LOAD_FEED_RATE;
    }
    else if (isUnloadTask) {
        step = -FILAMENT_STEP_MM;
        feed = UNLOAD_FEED_RATE;
    }
    else if (isPreLoadTask) {
        step = FILAMENT_STEP_MM;
        feed = LOAD_FEED_RATE;
    }
    else {
        return;
    }
    commands.push_back(filamentCommand(Utility::GenerateJogCommand('E', currentTaskExtrusion + step, feed)));
    currentTaskExtrusion += step;
}
