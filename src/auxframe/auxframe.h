#ifndef AUXFRAME_H
#define AUXFRAME_H

// The frame of the three auxiliary daemons (KWQMonitor, KWQUpdater,
// KWQTimeSync): console programs that each watch or query one thing and
// report it to the screen with at most one message per run.
//
//   entry           the arguments as Latin-1 text, "-version" anywhere,
//                   value options armed by priority (readOptions)
//   guard           testOnlyOneInstance through the system's pidof
//   worker          runAuxWorker: the program's MainProcessTask on a thread
//                   of its own, whose end ends the process
//   addresses       the hardware addresses of "eth0" and "mlan0"
//   delivery        deliverMessage: connect, one write, abort
//   request         HttpQueryTask: the capped, time-limited HTTP GET of the
//                   updater and the time-sync program
//
// The process-wide values come from the daemons' globals (global.h).

#include "network/protocol.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

class QCoreApplication;
class QNetworkReply;
class QTimer;

// ---- Entry ----

// What a program's "-version" prints, its guard's name and its log tag.
struct AuxProgram {
    const char *name;    // "KWQMonitor"
    const char *tag;     // "[KWQMonitor]"
    const char *version; // "0.2.1.182"
};

// The arguments from the second one on, each read as Latin-1 text.
QStringList auxArguments(int argc, char *argv[]);

// The options of one run. Names are compared case-sensitively; an option
// name is never a value.
struct OptionValues {
    bool version = false;   // "-version" stood anywhere
    QStringList flagsSeen;  // the flag options, in the order given
    QStringList values;     // one per value option, in priority order
    QVector<bool> given;    // whether that value option received a value
};

// Read the arguments against a program's options. A value option only arms
// itself; the next argument that names no option is a value, and goes to
// the armed option that stands first in `valueOptions` (priority order),
// which is disarmed. A value with nothing armed is dropped.
OptionValues readOptions(const QStringList &args, const QStringList &valueOptions, const QStringList &flagOptions);

// A base-10 integer option value; text that is not a number gives 0.
int optionNumber(const QString &value);
// The printer id as the requests carry it: an unsigned 64-bit base-10
// number written back in decimal ("007" is "7"); empty text or text that is
// not such a number gives "0".
QString normalisedPrinterId(const QString &id);

// ---- Single-instance guard ----

// How long the guard waits for pidof.
constexpr int PIDOF_WAIT_MS = 30000;

// True when this process may run: pidof (TOOL_PIDOF) lists fewer than two
// process ids above 10 for `processName`. The caller is one of them, so a
// second running copy refuses. `others` receives the listed ids above 10
// other than the caller's own. Logs the tag, " test only: " and pidof's
// output.
bool testOnlyOneInstance(const QString &processName, const char *tag, QList<qint64> *others = nullptr);

// ---- Worker ----

// Run the worker (no parent) on a thread of its own, started through its
// processLoop slot; the thread's end deletes both and quits the
// application. Returns the application's exit code.
int runAuxWorker(QCoreApplication &app, QThread *worker);

// ---- Hardware addresses ----

// Set ethernetHardwareAddress and wlanHardwareAddress from the interfaces
// "eth0" and "mlan0" (broadcast-capable, not loopback), colons removed. A
// missing interface leaves its global empty.
void readHardwareAddresses();

// ---- Delivery to the screen ----

// How long the delivery waits for the connection and for the write.
constexpr int DELIVERY_CONNECT_MS = 5000;
constexpr int DELIVERY_WRITE_MS = 5000;

// Send one message to the screen's local message service (LOCAL_MESSAGE_HOST
// and the local port of the platform seam): connect, write its frame once,
// wait for the write, abort. `valid` true, `isServerConnected` false and
// `descriptor` -1 are set on the message. True when the connection was
// made; a failed write is not detected. Runs on the calling thread.
bool deliverMessage(BaseProtocol &message);

// ---- The HTTP request of the updater and the time-sync program ----

// A worker that makes one GET and reads the reply into memory, at most
// MAX_REPLY_BYTES of it. The program's MainProcessTask derives from it and
// supplies the URL and the reply's handling.
class HttpQueryTask : public QThread
{
    Q_OBJECT

public:
    // Largest reply body taken; one byte more drops the whole body.
    static constexpr int MAX_REPLY_BYTES = 0xFFFFF;
    // Bytes the reply may buffer before the task has read them.
    static constexpr qint64 READ_BUFFER_BYTES = 64 * 1024;
    // Longest a request may take before it is aborted and its reply counts
    // as unusable; the service settings may shorten it.
    static constexpr int REQUEST_TIMEOUT_MS = 60000;

    HttpQueryTask(const AuxProgram &program, int sleepsecs, QObject *parent);

    // Set forceStop and end the worker's event loop; does nothing once
    // forceStop is set.
    void Close();

signals:
    void taskFinished();
    void triggerThreadClose();

public slots:
    void onClose();
    void processLoop();
    void httpReadyRead();
    void httpFinished();

protected:
    // The program's preparation: the request URL, or empty to send nothing.
    virtual QString requestUrl() = 0;
    // The finished request's body. `dropped` when it was over the cap (the
    // body is then empty). A timed-out or failed request arrives with the
    // bytes it got; a time-out with none.
    virtual void handleReply(const QByteArray &body, bool dropped) = 0;

    const AuxProgram program;

    // Set once the task has been asked to stop or the body was dropped.
    bool forceStop = false;
    QPointer<QNetworkReply> networkReply;
    QByteArray xmlData;
    bool requestRunning = false;
    int sleepSeconds = 0;

private:
    void onRequestTimeout();
    void endLoop();

    bool timedOut = false;
    QTimer *requestTimer = nullptr;
};

#endif // AUXFRAME_H
