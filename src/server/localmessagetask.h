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

#include "network/protocol.h"
#include "server/locallink.h"

class LocalMessageTask : public LocalLinkTask
{
    Q_OBJECT

public:
    // Age up to which the cached status record answers a poll
    // (KWQ_SERVER_STATUS_CACHE_MS shortens it for tests).
    static constexpr int HOMEINFO_CACHE_MS = 2000;

    explicit LocalMessageTask(QObject *parent = nullptr);

signals:
    // Answers; the record's descriptor names the client they are for.
    void response_homeinfo(HomeInfo info);
    void response_settinginfo(SettingInfo info);
    void response_powerlossinfo(PowerLossInfo info);
    void response_printoperation(PrintOperationResponse response);
    void response_uploadqueueinfo(UploadQueueQueryInfo info);
    void response_summarytasklistinfo(SummaryTaskListQueryInfo info);
    void response_camerainfo(CameraInfo info);

public slots:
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

    // Handle one whole frame from the screen.
    void handleFrame(const QByteArray &frame, int typeID) override;
    // Emit an answer read from a frame: valid is whether it read, the
    // server flag is the link's state.
    template <class Record>
    void relayAnswer(const QByteArray &frame, const char *what, void (LocalMessageTask::*signal)(Record));

    // ---- relay to the screen ----
    // Forward a request to the screen, logged as "local send <what>" before
    // and "... end" after (with -showinfo, or always); false when the link
    // is down and nothing was sent.
    bool relay(const BaseProtocol &request, const char *what, bool alwaysLog = false);
    // The same for a query whose client waits: while the link is down it
    // gets an empty Answer with its descriptor at once through `answer`.
    template <class Answer>
    void relayOrAnswerEmpty(const BaseProtocol &request, const char *what, void (LocalMessageTask::*answer)(Answer));

    // ---- status cache ----
    HomeInfo cachedHomeinfo;
    const int statusCacheMs;
    qint64 lastUpdateMs = 0; // platformElapsedMs() when the record arrived
    bool firstUpdate = true;  // no status record received since start
};

#endif // LOCALMESSAGETASK_H
