#ifndef DAEMONFRAME_H
#define DAEMONFRAME_H

// The frame of the two network daemons (KWQServer and KWQFileDaemon): the
// console entry, a main task on a thread of its own, the listener that
// admits one remote client at a time and refuses every further one with a
// prebuilt ConnectionResponse frame, and the base of their client tasks.
// A daemon describes itself in a DaemonFrame (version, log tags, port, and
// the makers of its link and client tasks) and hands it to daemonMain.
//
// Threads: the main thread runs the application's event loop and nothing
// else; the main task's thread runs the listener and owns its counter; the
// link task and every client task have a thread of their own. Tasks and
// their threads are deleted through the thread's finished signal.
//
// Files: daemonframe.cpp (entry, main task, listener), daemonclient.cpp
// (the client task's base).

#include "kwqplatform.h"
#include "network/protocol-stream.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class BaseProtocol;
class LocalLinkTask;
class QTcpSocket;

// A daemon's main, link or client task: a worker object moved onto a
// thread of its own, whose start runs processLoop and whose taskFinished
// ends it.
class DaemonTask : public QThread
{
    Q_OBJECT

public:
    explicit DaemonTask(QObject *parent = nullptr)
        : QThread(parent)
    {
    }

    // Ask the task to stop: the event loop of its thread ends. Only the
    // first call acts.
    void Close();

signals:
    void taskFinished();

public slots:
    virtual void processLoop() = 0;
    // The frame asks the task to stop: Close, unless the task stops its own
    // way.
    virtual void onClose();

protected:
    // Whether the task was asked to stop.
    bool isStopping() const { return forceStop; }

private:
    std::atomic_bool forceStop{false};
};

// A network daemon's task for the one client the listener admitted, on a
// thread of its own: takes the connection over, cuts its stream into frames
// for the daemon's handleFrame, follows whether the daemon's link to the
// screen is up, writes back only the answers that carry this client's stamp
// (makeClientStamp), and drops a client silent for the silence limit. A
// size no frame can have ends the connection: nothing after it can be
// trusted to start a frame. Each daemon's RemoteClientTask derives from it.
//
// Memory stays bounded whatever the client sends or fails to read: the
// socket object buffers at most READ_BUFFER_BYTES ahead of the reader, and
// while the client's unsent output is above OUTPUT_LIMIT_BYTES, or
// OWED_ANSWER_LIMIT relayed requests await their answer, no further request
// is read; reading goes on once the output has drained. A client that
// neither reads nor sends meanwhile falls silent and is dropped: what it
// reads of its answers counts as activity, what it sends does not while
// its requests wait. A client whose unsent output has not moved for the
// silence limit is dropped too, whatever it sends.
//
// Files: daemonclient.cpp.
class DaemonClientTask : public DaemonTask
{
    Q_OBJECT

public:
    // Silence after which the client is dropped (KWQ_DAEMON_SILENCE_MS
    // shortens it for tests).
    static constexpr int SILENCE_LIMIT_MS = 31000;
    // Interval of the silence check (KWQ_DAEMON_CHECK_MS).
    static constexpr int SILENCE_CHECK_MS = 2000;
    // Unsent output above which the client's requests wait: a few of the
    // largest answers (a listing of 1,000 files is some 300 KiB).
    static constexpr qint64 OUTPUT_LIMIT_BYTES = 1024 * 1024;
    // Relayed requests whose answer may be awaited at once.
    static constexpr int OWED_ANSWER_LIMIT = 64;
    // Received bytes the socket object holds before the reader takes them.
    static constexpr qint64 READ_BUFFER_BYTES = 1024 * 1024;

    // handle: the admitted connection's socket descriptor; tag: the log tag
    // of the client's lines ("[Remote Client]").
    DaemonClientTask(QObject *parent, int handle, const char *tag);

public slots:
    void processLoop() override;

    // The link's state.
    void onServerConnected();
    void onServerDisconnected();

    // The client's connection.
    void onReadData();
    void onNetworkError(QAbstractSocket::SocketError error);
    void onStateChanged(QAbstractSocket::SocketState state);
    void onWriteData(qint64 bytes);
    void onCheckClientTimeout();
    // The client goes: clientGone, then the task closes.
    void onSocketDisconnect();

protected:
    // Handle one whole frame of the client; `frame` views the stream's
    // buffer and is valid until this returns.
    virtual void handleFrame(const QByteArray &frame, int typeID) = 0;
    // Connect the daemon's requests and answers to the link given to
    // setLink, when the connection has been taken over.
    virtual void connectLink() {}
    // Whether the client waits for work of its own; it is not silent then.
    virtual bool isBusy() const { return false; }
    // The client goes (silence, a drop, a stream out of step); may come
    // more than once, before the task closes.
    virtual void clientGone() {}

    // The link to the screen whose state the task follows (may be none).
    void setLink(LocalLinkTask *task);
    // This client's stamp: the descriptor of every request it relays.
    qint64 stamp() const { return clientStamp; }
    // Whether the link to the screen is up, as last heard.
    bool isLinkUp() const { return isLocalConnected; }
    // Start a silence period now.
    void markActivity();
    // A request was relayed whose answer comes back through writeAnswer.
    void expectAnswer();
    // Write a record to the client; the bytes written.
    int writeRecord(const BaseProtocol &record);
    // Write an answer of the link when it carries this client's stamp, and
    // log `what` with the bytes written; false when it is another client's.
    bool writeAnswer(const BaseProtocol &answer, const char *what);

private:
    friend struct DaemonClientInspector; // tests run the silence check faster

    // Whether the client's output or owed answers hold its requests back.
    bool outputBacklogged() const;
    // Read the client's requests again once the backlog has drained.
    void resumeWhenDrained();
    // The client took some of its output.
    void onOutputTaken(qint64 bytes);

    const char *const clientTag;

    // ---- identity and connection ----
    const qintptr socketDescriptor;
    const qint64 clientStamp;
    QTcpSocket *socket = nullptr;
    LocalLinkTask *link = nullptr;
    bool isLocalConnected = false;

    // ---- received stream ----
    FrameReader clientBuffer;
    bool readingPaused = false; // requests wait for the output to drain

    // ---- answers owed ----
    int owedAnswers = 0;
    bool answeredSinceCheck = false;

    // ---- silence ----
    qint64 lastReceiveMs = 0;     // platformElapsedMs() of the last activity
    qint64 lastOutputTakenMs = 0; // when unsent output last moved
    QTimer checkTimer;
    int silenceLimitMs = SILENCE_LIMIT_MS;
    int checkIntervalMs = SILENCE_CHECK_MS;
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
class MainProcessTask : public DaemonTask
{
    Q_OBJECT

public:
    MainProcessTask(QObject *parent, const DaemonFrame &frame);

signals:
    // Closes the link task (and, through the listener, the client task).
    void triggerThreadClose();

public slots:
    void processLoop() override;
    void onTaskDestroyed();
    void onThreadDestroyed();

private:
    const DaemonFrame frame;
};

// The listener: one client task at a time; every further connection gets
// the refusal frame and is closed. A client task whose thread stops taking
// events (blocked in a call that does not return) cannot hold the place:
// the listener asks every check interval for a sign of the task's event
// loop, and when none has come for the silence limit and one interval, the
// place is given up and the task is told to close whenever it wakes.
class RemoteMessageServer : public QTcpServer
{
    Q_OBJECT

public:
    // How long a refused connection may take to accept its 32 bytes before
    // it is aborted (KWQ_DAEMON_REFUSAL_FLUSH_MS shortens it for tests).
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

    // What the listener knows of one admitted client task.
    struct ClientWatch;

    void admit(qintptr socketDescriptor);
    void refuse(qintptr socketDescriptor);
    // Ask every task for a sign of its event loop; give up the place of a
    // task that has shown none for too long.
    void checkClients();
    void clientThreadGone(const std::shared_ptr<ClientWatch> &watch);

    const DaemonFrame frame;
    DaemonTask *localTask = nullptr;
    // Client tasks whose thread still exists and that hold the place; read
    // and written only on the listener's thread.
    int currentTaskNum = 0;
    const QByteArray refuseBuffer;

    // ---- client tasks that stop taking events ----
    std::vector<std::shared_ptr<ClientWatch>> watches;
    QTimer watchTimer;
    const int silenceLimitMs;
    const int checkIntervalMs;
    const int refusalFlushMs;
};

#endif // DAEMONFRAME_H
