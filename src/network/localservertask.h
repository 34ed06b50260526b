#ifndef LOCALSERVERTASK_H
#define LOCALSERVERTASK_H

// LocalServerTask: the user interface's end of the loopback message link.
// The printer's own programs (the remote message server, the upload
// daemon, the power-loss monitor, the update checker, the time-sync program
// and a cloud client) connect to 127.0.0.1 and send message frames; the task
// cuts each connection's stream into frames, turns them into queued signals
// for the screen object, the main window and the print-log task, and writes
// their answers back to the connection that asked.
//
// Every connection gets a serial number when it is accepted, never reused
// in a run. The serial, not the socket descriptor, keys the connection maps
// and is the qintptr that travels in the request and answer signals, so an
// answer for a client that has gone cannot reach a later client that got
// the same descriptor. The frame's own `descriptor` field is the remote
// client's descriptor, stamped by the remote message server on every frame
// it relays (-1 in a frame a local program sends itself); the task copies it
// into the signal and never interprets it, except that the messages only a
// local program may send (power loss, the cloud client's registration and
// result, the version report and the time correction) are acted on only
// when it is -1.
//
// Threads: the task is moved to a thread of its own; processLoop makes the
// server and every client socket there, so all state below is touched by
// that thread only. The screen (GUI thread) and the print-log task reach it
// only through queued connections, which the main window makes
// (network/localserverwiring.h).
//
// Files: localservertask.cpp (construction, wiring, listening, accept and
// drop), localservertask-dispatch.cpp (frame reception and dispatch),
// localservertask-answers.cpp (answers, broadcasts and the status cache).

#include "kwqplatform.h"
#include "network/protocol-stream.h"
#include "network/protocol-ui.h"
#include "network/protocol.h"

#include <QAbstractSocket>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

class QTcpServer;
class QTcpSocket;

class LocalServerTask : public QThread
{
    Q_OBJECT

public:
    // The frame descriptor of a message a local program sent itself; every
    // relayed frame carries its remote client's descriptor instead.
    static constexpr qint64 DIRECT_DESCRIPTOR = -1;
    // How long a status answer of the screen serves "home.getinfo" queries.
    static constexpr qint64 STATUS_CACHE_MS = 2000;

    // Its peers, the screen object and the print-log task, are connected
    // to its signals and slots by whoever starts it
    // (connectLocalServerScreen, connectLocalServerPrintLog).
    explicit LocalServerTask(QObject *parent = nullptr);
    ~LocalServerTask() override;

    // Ask the task to stop: only the first call acts; ends the thread's
    // event loop. Safe from any thread.
    void Close();

signals:
    void triggerThreadClose();
    void taskFinished();
    // Requests; the qintptr is the asking connection's serial, the qint64
    // the frame's remote descriptor.
    void request_homeinfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void request_settinginfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void request_powerlossinfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void request_sendgcode(std::vector<QString> commands);
    void request_printoperation(QString fileName, PrintOperationQueryCommand::OperationMode operate,
                                qintptr socketDescriptor, qint64 remoteDescriptor);
    void request_fileuploadstart(QString fileName, qint64 fileSize, qint64 dataSize, qintptr socketDescriptor,
                                 qint64 remoteDescriptor);
    void request_versioninfo(UpdateVersionData data);
    void request_uploadqueuedata(UploadQueueData data);
    void request_filesytemrefresh(QString dirName);
    void request_powerlossevent();
    void request_timesync(qint64 offsetSeconds);
    void request_uploadqueueinfo(UploadQueueQueryCommand query, qintptr socketDescriptor, qint64 remoteDescriptor);
    void request_summarytasklistinfo(SummaryTaskListQueryCommand query, qintptr socketDescriptor,
                                     qint64 remoteDescriptor);
    void request_camerainfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void request_camerastate(qintptr socketDescriptor, qint64 remoteDescriptor);
    void request_machinebindinfo(MachineBindInfo info, bool parseFlag);

public slots:
    // ---- the task, listening, accept and drop (localservertask.cpp) ----
    void processLoop();
    void onServerNewConnection();
    void onClientReadyToDestroyed();
    void onClientConnected();
    void onClientError(QAbstractSocket::SocketError error);
    void onStateChanged(QAbstractSocket::SocketState state);
    void onClientDestroyed();
    // ---- reception (localservertask-dispatch.cpp) ----
    void onReadData();
    // ---- answers and broadcasts (localservertask-answers.cpp) ----
    void onInfoUpdated(HomeInfo info);
    void on_response_homeinfo(qintptr socketDescriptor, HomeInfo info);
    void on_response_settinginfo(qintptr socketDescriptor, SettingInfo info);
    void on_response_powerlossinfo(qintptr socketDescriptor, PowerLossInfo info);
    void on_response_printoperation(PrintOperationResponse::OperationResult result, qintptr socketDescriptor,
                                    qint64 remoteDescriptor);
    void on_response_fileuploadstart(FileUploadStartResponse response, qintptr socketDescriptor);
    void on_response_uploadqueueinfo(qintptr socketDescriptor, UploadQueueQueryInfo info);
    void on_response_summarytasklistinfo(qintptr socketDescriptor, SummaryTaskListQueryInfo info);
    void on_response_camerainfo(qintptr socketDescriptor, CameraInfo info);
    void on_broadcast_uiselection_type(TouchUISelectionInfo info);
    void on_broadcast_machinebind_request(MachineBindCommand command);

private:
    friend struct LocalServerInspector; // tests/network/localserverinspector.h

    using ClientMap = QHash<qintptr, QTcpSocket *>;

    // ---- connections (localservertask.cpp) ----
    // The serial kept in a socket's object name; 0 for a null socket.
    static qintptr serialOf(const QObject *socket);
    // The sender as a client socket, or null (then logs nullText).
    QTcpSocket *senderSocket(const char *nullText) const;
    // Abort a connection whose stream cannot be trusted any more.
    void closeClient(QTcpSocket *socket, qintptr serial, const char *why);

    // ---- reception (localservertask-dispatch.cpp) ----
    void readData(QTcpSocket *socket);
    void dispatchFrame(QTcpSocket *socket, qintptr serial, int typeID, const QByteArray &frame);
    void dispatchQuery(QTcpSocket *socket, qintptr serial, const QueryCommand &query, bool parsed);
    void dispatchPrintOperation(QTcpSocket *socket, qintptr serial, const QByteArray &frame);
    void dispatchFileUploadStart(QTcpSocket *socket, qintptr serial, const QByteArray &frame);
    // Whether a privileged message may act: only in a direct frame.
    static bool acceptDirectOnly(const BaseProtocol &message, const char *what);

    // ---- answers and the cache (localservertask-answers.cpp) ----
    // Serve "home.getinfo" from the cache, or pass it on.
    void answerStatusQuery(QTcpSocket *socket, qintptr serial, qint64 remoteDescriptor);
    // Write a frame to one connection; the count of bytes written.
    static int writeFrame(QTcpSocket *socket, const BaseProtocol &message);
    template <class Message>
    void clientSendBufferProc(const QString &label, qintptr socketDescriptor, Message &message);
    template <class Message>
    void clientSendBufferProc(const QString &label, Message &message, const ClientMap *clients);

    // ---- the task ----
    std::atomic_bool forceStop{false}; // set by Close from any thread
    bool firstUpdate = true; // no status answer has passed through yet
    QTcpServer *server = nullptr;

    // ---- where it listens (the seam's endpoint; tests pick their own) ----
    QHostAddress listenAddress;
    quint16 listenPort = 0;

    // ---- connections, keyed by serial ----
    qintptr lastSerial = 0;                 // serial of the newest connection
    QHash<qintptr, FrameReader> bufferMap;  // each connection's frame reader
    ClientMap socketMap;                    // every connection
    ClientMap cloudSocketMap;               // connections registered with "conn.cloud"

    // ---- the status cache ----
    HomeInfo currentInfo;
    qint64 lastUpdateMs = 0; // platformElapsedMs() of the last refresh
};

#endif // LOCALSERVERTASK_H
