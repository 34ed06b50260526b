#ifndef REMOTECLIENTTASK_H
#define REMOTECLIENTTASK_H

// Serves the one desktop client the listener admitted, on a thread of its
// own (the connection, its stream and its silence are DaemonClientTask's):
// relays status, settings, power-loss, camera, print, G-code, upload-queue
// and print-summary requests to the screen through the link task, answers
// file-system requests itself within the storage roots, and writes back
// only the answers that carry this client's stamp. A running copy or move
// keeps the client from counting as silent.
//
// The stamp (makeClientStamp): every relayed request carries it in
// `descriptor`, whatever the client wrote there. Answers the server makes
// itself carry -1.
//
// Files: remoteclienttask.cpp (requests relayed and their answers),
// remoteclienttask-files.cpp (file-system requests).

#include "network/protocol.h"
#include "server/daemonframe.h"

class LocalMessageTask;

class RemoteClientTask : public DaemonClientTask
{
    Q_OBJECT

public:
    // Largest piece of a print data file in one answer.
    static constexpr qint64 FILE_DATA_PIECE = 4096;

    RemoteClientTask(QObject *parent, int handle);

    void SetLocalTask(LocalMessageTask *task);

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
    // Answers from the link task.
    void on_response_homeinfo(HomeInfo info);
    void on_response_settinginfo(SettingInfo info);
    void on_response_powerlossinfo(PowerLossInfo info);
    void on_response_printoperation(PrintOperationResponse response);
    void on_response_uploadqueueinfo(UploadQueueQueryInfo info);
    void on_response_summarytasklistinfo(SummaryTaskListQueryInfo info);
    void on_response_camerainfo(CameraInfo info);

    // A copy or move job of this client.
    void onCopyMoveTaskResult(QString dirName, bool result);
    void onCopyMoveTaskDestroyed();
    void onCopyMoveThreadDestroyed();

private:
    // ---- requests (remoteclienttask.cpp) ----
    void connectLink() override;
    void handleFrame(const QByteArray &frame, int typeID) override;
    void handleQuery(const QByteArray &frame);
    void handlePrintOperation(const QByteArray &frame);
    // Relay a request while the link is up; `answered`: the screen answers
    // it (the answer is awaited).
    template <class Request>
    void relayWhenLinked(const QByteArray &frame, const char *what,
                         void (RemoteClientTask::*signal)(Request), bool answered);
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

    // ---- silence (remoteclienttask-files.cpp) ----
    bool isBusy() const override;

    // ---- link and copy jobs ----
    LocalMessageTask *localTask = nullptr;
    bool firstUpdate = true; // no status record written to this client yet
    // Copy and move jobs whose answer is still to be written; while one
    // runs the client is not silent.
    int runningCopyMoveJobs = 0;
};

#endif // REMOTECLIENTTASK_H
