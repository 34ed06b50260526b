#ifndef DAEMONFRAME_H
#define DAEMONFRAME_H

// The frame of the two network daemons (KWQServer and KWQFileDaemon): the
// console entry, a main task on a thread of its own, and the listener that
// admits one remote client at a time and refuses every further one with a
// prebuilt ConnectionResponse frame. A daemon describes itself in a
// DaemonFrame (version, log tags, port, and the makers of its link and
// client tasks) and hands it to daemonMain.
//
// Threads: the main thread runs the application's event loop and nothing
// else; the main task's thread runs the listener and owns its counter; the
// link task and every client task have a thread of their own. Tasks and
// their threads are deleted through the thread's finished signal.

#include "kwqplatform.h"

#include <QByteArray>
#include <QTcpServer>
#include <QThread>

#include <atomic>
#include <functional>

// A daemon's link or client task: a worker object moved onto a thread of
// its own, whose start runs processLoop and whose taskFinished ends it.
class DaemonTask : public QThread
{
    Q_OBJECT

public:
    explicit DaemonTask(QObject *parent = nullptr)
        : QThread(parent)
    {
    }

signals:
    void taskFinished();

public slots:
    virtual void processLoop() = 0;
    virtual void onClose() = 0;
};

// What differs between the two network daemons.
struct DaemonFrame {
    const char *version = "";     // printed by "-version"
    const char *mainTag = "";     // log tag of the main task ("[KWQServer]")
    const char *listenerTag = ""; // log tag of the listener ("[Remote Server]")
    PlatformPort port = PlatformPort::RemoteMessage;
    bool logRefusal = true;       // the listener logs every refused client
    // Run once the application object exists and applicationPath is set,
    // before the main task starts (may be empty).
    std::function<void()> beforeStart;
    // Make the link task (no parent); it moves to a thread of its own.
    std::function<DaemonTask *()> makeLink;
    // Make the client task for an admitted connection (no parent), given
    // the link task.
    std::function<DaemonTask *(int descriptor, DaemonTask *link)> makeClient;
};

// The stamp of a newly admitted client's requests: the connection serial of
// this run in the high 32 bits and the socket descriptor in the low 32 bits.
// It is never -1 and never repeats within a run, so an answer for a client
// that has gone is dropped even when a later client got the same socket
// descriptor.
qint64 makeClientStamp(qintptr socketDescriptor);

// The daemon's entry: reads "-version" and "-showinfo", starts the main
// task and runs the application's event loop. Returns 0 after "-version".
int daemonMain(int argc, char *argv[], const DaemonFrame &frame);

// The worker that starts the link task and runs the listener.
class MainProcessTask : public QThread
{
    Q_OBJECT

public:
    MainProcessTask(QObject *parent, const DaemonFrame &frame);

    // Ask the task to stop; only the first call acts.
    void Close();

signals:
    void taskFinished();
    // Closes the link task (and, through the listener, the client task).
    void triggerThreadClose();

public slots:
    void onClose();
    void processLoop();
    void onTaskDestroyed();
    void onThreadDestroyed();

private:
    const DaemonFrame frame;
    std::atomic_bool forceStop{false};
};

// The listener: one client task at a time; every further connection gets
// the refusal frame and is closed.
class RemoteMessageServer : public QTcpServer
{
    Q_OBJECT

public:
    // How long a refused connection may take to accept its 32 bytes before
    // it is aborted.
    static constexpr int REFUSAL_FLUSH_MS = 5000;

    RemoteMessageServer(QObject *parent, const DaemonFrame &frame);
    ~RemoteMessageServer() override;

    void setLocalTask(DaemonTask *task);
    // Listen on the platform seam's address and the daemon's port.
    bool listenOnPort();

    // The 32 bytes of the ConnectionResponse with CONNECTIO_EXCEEDMAXNUM.
    static QByteArray refusalFrame();

signals:
    void triggerThreadClose();

public slots:
    void onTaskCompleted();
    void onThreadCompleted();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    friend struct DaemonFrameInspector; // test access to the counter

    void admit(qintptr socketDescriptor);
    void refuse(qintptr socketDescriptor);

    const DaemonFrame frame;
    DaemonTask *localTask = nullptr;
    // Client tasks whose thread still exists; read and written only on
    // the listener's thread.
    int currentTaskNum = 0;
    const QByteArray refuseBuffer;
};

#endif // DAEMONFRAME_H
