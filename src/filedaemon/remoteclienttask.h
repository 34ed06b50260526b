#ifndef FILEDAEMON_REMOTECLIENTTASK_H
#define FILEDAEMON_REMOTECLIENTTASK_H

// Serves the one desktop client the upload daemon admitted, on a thread of
// its own (the connection, its stream and its silence are
// DaemonClientTask's): passes status queries, upload starts and pieces to
// the link task, or answers them itself with valid false while the link is
// down or when they do not decode. Nothing a client sends reaches the
// screen. It writes back only the answers that carry this client's stamp,
// and tells the link when the client goes so that its upload is abandoned.

#include "network/protocol-ui.h"
#include "network/protocol-upload.h"
#include "network/protocol.h"
#include "server/daemonframe.h"

class LocalMessageTask;

class RemoteClientTask : public DaemonClientTask
{
    Q_OBJECT

public:
    RemoteClientTask(QObject *parent, int handle);

    void SetLocalTask(LocalMessageTask *task);

signals:
    void socketDisconnected(qint64 threadid);
    void send_query_homeinfo(QueryCommand query);
    void send_query_fileuploadstart(FileUploadStartCommand query, qint64 threadid);
    void send_query_fileuploadstate(UploadFileData query, qint64 threadid);

public slots:
    void on_response_homeinfo(HomeInfo info);
    void on_response_fileuploadstart(FileUploadStartResponse response);
    void on_response_fileuploadstate(UploadFileDataResponse response);

private:
    void connectLink() override;
    void handleFrame(const QByteArray &frame, int typeID) override;
    // The link abandons this client's upload; a second call finds nothing.
    void clientGone() override;

    LocalMessageTask *localTask = nullptr;
};

#endif // FILEDAEMON_REMOTECLIENTTASK_H
