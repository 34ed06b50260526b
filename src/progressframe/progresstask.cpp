/*
 * Stops a worker: sets its flag, then ends its thread's event loop.
 */
#include "progresstask.h"

namespace kwqprogress {

ProgressTask::ProgressTask(QObject *parent)
    : QThread(parent)
{
}

void ProgressTask::Close()
{
    forceStop = true;
    if (QThread *t = thread())
        t->exit(0);
}

} // namespace kwqprogress
