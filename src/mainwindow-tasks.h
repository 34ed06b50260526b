#ifndef MAINWINDOW_TASKS_H
#define MAINWINDOW_TASKS_H

// The main window's thread pattern, shared by its three source files.

#include "mainwindow.h"

#include <QCoreApplication>
#include <QThread>

// When the task's thread ends, hand the task back to the GUI thread and
// delete it there: the window's guarded pointers are read and the tasks'
// any-thread calls made on the GUI thread only, so a task can never go away
// in the middle of one.
template <class Task>
void deleteOnGuiThread(Task *task, QThread *thread)
{
    QObject::connect(
        thread, &QThread::finished, task,
        [task] {
            task->moveToThread(QCoreApplication::instance()->thread());
            task->deleteLater();
        },
        Qt::DirectConnection);
}

template <class Task, class OwnConnections>
QThread *MainWindow::startTask(Task *task, void (MainWindow::*taskDestroyed)(),
                               void (MainWindow::*threadDestroyed)(), OwnConnections connectOwn)
{
    QThread *thread = new QThread();
    task->moveToThread(thread);
    connectOwn(thread);
    connect(task, &QObject::destroyed, this, taskDestroyed, Qt::QueuedConnection);
    // Direct: a task that ends before its thread's loop runs still ends the
    // thread, also while the window waits for it.
    connect(task, &Task::taskFinished, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::started, task, &Task::processLoop);
    deleteOnGuiThread(task, thread);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, threadDestroyed, Qt::QueuedConnection);
    taskThreads.append(thread);
    thread->start(QThread::InheritPriority);
    return thread;
}

#endif // MAINWINDOW_TASKS_H
