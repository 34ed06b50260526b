#ifndef REMOTECLIENTTASK_H
#define REMOTECLIENTTASK_H

// Serves the one desktop client the listener admitted, on a thread of its
// own: cuts its stream into frames, relays status, settings, power-loss,
// camera, print, G-code, upload-queue and print-summary requests to the
// screen through the link task, answers file-system requests itself within
// the storage roots, and writes back only the answers that carry this
// client's stamp. A client silent for SILENCE_LIMIT_S is dropped.
//
// The stamp: every relayed request carries in `descriptor` the connection
// serial of this run in the high 32 bits and the socket descriptor in the
// low 32 bits, whatever the client wrote there. It is never -1 and never
// repeats within a run, so an answer for a client that has gone is dropped
// even when a later client got the same socket descriptor. Answers the
// server makes itself carry -1.
//
// Files: remoteclienttask.cpp (connection, stream, requests relayed and
// their answers), remoteclienttask-files.cpp (file-system requests).

#include "network/protocol-stream.h"
#include "network/protocol.h"
#include "server/daemonframe.h"

#include <QAbstractSocket>
#include <QTimer>

#include <atomic>

class LocalMessageTask;
class QTcpSocket;

class RemoteClientTask : public DaemonTask
{
    Q_OBJECT

public:
    // Whole seconds of silence after which the client is dropped.
    static constexpr qint64 SILENCE_LIMIT_S = 31;
    // Interval of the silence check.
    static constexpr int SILENCE_CHECK_MS = 2000;
    // Largest piece of a print data file in one answer.
    static constexpr qint64 FILE_DATA_PIECE = 4096;

    RemoteClientTask(QObject *parent, int handle);

    void SetLocalTask(LocalMessageTask *task);
    // Ask the task to stop; only the first call acts.
    void Close();

signals:
    // Requests to the link task, each stamped.
    void send_query_homeinfo(QueryCommand query, bool forceNewest);
    void send_query_settinginfo(QueryCommand query);
    void send_query_powerlossinfo(QueryCommand query);
    void send_gcodecommand(SendGCodeCommand command);
    void send_query_printoperation(PrintOperationQueryCommand query);
    void send_refresh_filesystem(FileSystemRefresh notice);
    void send_query_uploadqueue(UploadQueueQueryCommand query);
    void send_query_summarytasklist(SummaryTaskListQueryCommand query);
    void send_query_camerainfo(QueryCommand query);
    void send_query_camerastate(QueryCommand query);

public slots:
    void processLoop() override;
    void onClose() override;

    // Link state and answers from the link task.
    void onServerConnected();
    void onServerDisconnected();
    void on_response_homeinfo(HomeInfo info);
    void on_response_settinginfo(SettingInfo info);
    void on_response_powerlossinfo(PowerLossInfo info);
    void on_response_printoperation(PrintOperationResponse response);
    void on_response_uploadqueueinfo(UploadQueueQueryInfo info);
    void on_response_summarytasklistinfo(SummaryTaskListQueryInfo info);
    void on_response_camerainfo(CameraInfo info);

    // The client's connection.
    void onReadData();
    void onNetworkError(QAbstractSocket::SocketError error);
    void onStateChanged(QAbstractSocket::SocketState state);
    void onWriteData(qint64 bytes);
    void onCheckClientTimeout();
    void onSocketDisconnect();

    // A copy or move job of this client.
    void onCopyMoveTaskResult(QString dirName, bool result);
    void onCopyMoveTaskDestroyed();
    void onCopyMoveThreadDestroyed();

private:
    friend struct RemoteClientInspector; // tests run the silence check faster

    // Write one answer whose descriptor is this client's stamp; an answer
    // for any other client is dropped. Every relayed answer but the status
    // record passes here.
    template <class Record>
    void clientSendBufferProc(const QString &module, Record &record);
    // Write a record to the client; the bytes written.
    int writeRecord(const BaseProtocol &record);
    // Start a silence period now.
    void markActivity();

    // ---- requests (remoteclienttask.cpp) ----
    void handleFrame(const QByteArray &frame, int typeID);
    void handleQuery(const QByteArray &frame);
    void handlePrintOperation(const QByteArray &frame);
    template <class Request>
    void relayWhenLinked(const QByteArray &frame, const char *what,
                         void (RemoteClientTask::*signal)(Request));
    // Answer with an empty status record (descriptor -1).
    void answerEmptyHomeInfo(bool requestRead);

    // ---- file-system requests (remoteclienttask-files.cpp) ----
    void answerTempTaskList();
    void answerFileList(const QByteArray &frame);
    void answerFileData(const QByteArray &frame);
    void answerFileDelete(const QByteArray &frame);
    void answerDirectoryAdd(const QByteArray &frame);
    void answerFileRename(const QByteArray &frame);
    void startCopyMove(const QByteArray &frame);
    // Tell the screen, while the link is up, that a folder (a device path)
    // changed.
    void sendRefresh(const QString &deviceFolder);

    // ---- identity and connection ----
    std::atomic_bool forceStop{false};
    const qintptr socketDescriptor;
    const qint64 stamp;
    QTcpSocket *socket = nullptr;
    LocalMessageTask *localTask = nullptr;
    bool isLocalConnected = false;
    bool firstUpdate = true; // no status record written to this client yet

    // ---- received stream ----
    FrameReader clientBuffer;

    // ---- silence ----
    qint64 lastReceiveMs = 0; // platformElapsedMs() of the last activity
    QTimer checkTimer;
    int checkIntervalMs = SILENCE_CHECK_MS;
    // Copy and move jobs whose answer is still to be written; while one
    // runs the client is not silent.
    int runningCopyMoveJobs = 0;
};

#endif // REMOTECLIENTTASK_H
