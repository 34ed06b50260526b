#ifndef FILEDAEMON_REMOTECLIENTTASK_H
#define FILEDAEMON_REMOTECLIENTTASK_H

// Serves the one desktop client the upload daemon admitted, on a thread of
// its own: cuts its stream into frames and passes status queries, upload
// starts and pieces to the link task, or answers them itself with valid
// false while the link is down or when they do not decode. Nothing a
// client sends reaches the screen. It writes back only the answers that
// carry this client's stamp (makeClientStamp), drops a client silent for
// SILENCE_LIMIT_S, and tells the link when the client goes so that its
// upload is abandoned.

#include "network/protocol-stream.h"
#include "network/protocol-ui.h"
#include "network/protocol-upload.h"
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

    RemoteClientTask(QObject *parent, int handle);

    void SetLocalTask(LocalMessageTask *task);
    // Ask the task to stop; only the first call acts.
    void Close();

signals:
    void socketDisconnected(qint64 threadid);
    void send_query_homeinfo(QueryCommand query);
    void send_query_fileuploadstart(FileUploadStartCommand query, qint64 threadid);
    void send_query_fileuploadstate(UploadFileData query, qint64 threadid);

public slots:
    void processLoop() override;
    void onClose() override;
    void onReadData();
    void onWriteData(qint64 bytes);
    void onNetworkError(QAbstractSocket::SocketError error);
    void onStateChanged(QAbstractSocket::SocketState state);
    void onSocketDisconnect();
    void onCheckClientTimeout();
    void onServerConnected();
    void onServerDisconnected();
    void on_response_homeinfo(HomeInfo info);
    void on_response_fileuploadstart(FileUploadStartResponse response);
    void on_response_fileuploadstate(UploadFileDataResponse response);

private:
    friend struct UploadClientInspector; // tests run the silence check faster

    void connectLink();
    void handleFrame(const QByteArray &frame, int typeID);
    // Write a record to the client; the bytes written.
    int writeRecord(const BaseProtocol &record);
    // Write an answer of the link when it carries this client's stamp.
    void forwardAnswer(const BaseProtocol &answer, const char *what);

    // ---- identity and connection ----
    std::atomic_bool forceStop{false};
    bool isLocalConnected = false;
    // Names this client task towards the link; unique within the run.
    const qint64 threadID;
    const qintptr socketDescriptor;
    QTcpSocket *socket = nullptr;
    LocalMessageTask *localTask = nullptr;

    // ---- received stream ----
    FrameReader clientBuffer;

    // ---- silence ----
    qint64 lastReceiveMs = 0; // platformElapsedMs() of the last bytes
    QTimer checkTimer;
    int checkIntervalMs = SILENCE_CHECK_MS;
};

#endif // FILEDAEMON_REMOTECLIENTTASK_H
