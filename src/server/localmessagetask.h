#ifndef LOCALMESSAGETASK_H
#define LOCALMESSAGETASK_H

// The remote message server's one connection to the screen's local message
// service (LOCAL_MESSAGE_HOST, platformPort(PlatformPort::LocalMessage)).
// It carries the remote client's queries, each stamped by the client task,
// and turns the screen's answers into signals that the client task filters
// by their descriptor. It keeps the last status record for
// HOMEINFO_CACHE_MS so that frequent polls do not reach the screen, answers
// some queries itself with empty records while the screen is unreachable,
// and reconnects RECONNECT_DELAY_MS after every drop or failed attempt.
//
// Everything here runs on the link's own thread; the client task's
// requests arrive and its answers leave as queued signals.

#include "network/protocol-stream.h"
#include "network/protocol.h"
#include "server/daemonframe.h"

#include <QAbstractSocket>
#include <QTimer>

#include <atomic>

class QTcpSocket;

class LocalMessageTask : public DaemonTask
{
    Q_OBJECT

public:
    // Wait after a drop or a failed attempt before connecting again.
    static constexpr int RECONNECT_DELAY_MS = 3000;
    // Age up to which the cached status record answers a poll.
    static constexpr qint64 HOMEINFO_CACHE_MS = 2000;

    explicit LocalMessageTask(QObject *parent = nullptr);

    // Ask the task to stop; only the first call acts.
    void Close();
    // Whether the connection is up; read once by a client task at its start.
    bool IsServerConnected() const;

signals:
    void serverConnected();
    // A new connection attempt starts after a drop or a failed attempt.
    void serverDisconnected();
    // Answers; the record's descriptor names the client they are for.
    void response_homeinfo(HomeInfo info);
    void response_settinginfo(SettingInfo info);
    void response_powerlossinfo(PowerLossInfo info);
    void response_printoperation(PrintOperationResponse response);
    void response_uploadqueueinfo(UploadQueueQueryInfo info);
    void response_summarytasklistinfo(SummaryTaskListQueryInfo info);
    void response_camerainfo(CameraInfo info);

public slots:
    void processLoop() override;
    void onClose() override;

    // Connection events.
    void onClientConnected();
    void onClientError(QAbstractSocket::SocketError error);
    void onStateChanged(QAbstractSocket::SocketState state);
    void onReadData();
    void onClientDisconnected();
    void onClientDestroyed();
    void onWriteData(qint64 bytes);

    // Relay slots, one per query type; each message carries its client's
    // stamp in `descriptor`.
    void on_send_query_homeinfo(QueryCommand query, bool forceNewest);
    void on_send_query_settinginfo(QueryCommand query);
    void on_send_query_powerlossinfo(QueryCommand query);
    void on_send_gcodecommand(SendGCodeCommand command);
    void on_send_query_printoperation(PrintOperationQueryCommand query);
    void on_send_refresh_filesystem(FileSystemRefresh notice);
    void on_send_query_uploadqueue(UploadQueueQueryCommand query);
    void on_send_query_summarytasklist(SummaryTaskListQueryCommand query);
    void on_send_query_camerainfo(QueryCommand query);
    void on_send_query_camerastate(QueryCommand query);

private:
    friend struct LocalLinkInspector; // tests hand it frames from the screen

    // Connect to the screen's local message service.
    void connectToScreen();
    // Write one frame to the screen; the bytes written (0 when the link
    // cannot take it).
    int forward(const BaseProtocol &message);
    // Handle one whole frame from the screen.
    void handleFrame(const QByteArray &frame, int typeID);
    // Emit an answer read from a frame: valid is whether it read, the
    // server flag is the link's state.
    template <class Record>
    void relayAnswer(const QByteArray &frame, const char *what, void (LocalMessageTask::*signal)(Record));

    // ---- connection ----
    std::atomic_bool forceStop{false};
    QTcpSocket *localClient = nullptr;
    qintptr socketDescriptor = 0; // for log lines
    std::atomic_bool isConnected{false};
    QTimer reconnectTimer;
    int reconnectDelayMs = RECONNECT_DELAY_MS;

    // ---- received stream ----
    FrameReader clientBuffer;

    // ---- status cache ----
    HomeInfo cachedHomeinfo;
    qint64 lastUpdateMs = 0; // platformElapsedMs() when the record arrived
    bool firstUpdate = true;  // no status record received since start
};

#endif // LOCALMESSAGETASK_H
