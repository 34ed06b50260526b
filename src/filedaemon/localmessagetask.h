#ifndef FILEDAEMON_LOCALMESSAGETASK_H
#define FILEDAEMON_LOCALMESSAGETASK_H

// The upload daemon's link and upload bookkeeping. On the shared link to
// the screen (server/locallink.h) it sends only UploadQueueData reports;
// status queries get a fixed zero record. It accepts one upload at a time
// into LOCAL_STORAGE_ROOT, chooses a name that takes nothing of another
// file, writes the pieces straight to the daemon's hidden temporaries
// (uploadfiles.h), and at the end flushes them, commits the pair and puts
// both files in place without replacing anything: whole, or not at all.
//
// Every slot runs on the link's own thread; client tasks reach it only
// through queued signals and take its answers the same way, each answer
// carrying the descriptor of the request it answers.
//
// Files: localmessagetask.cpp (link frames, status, upload start, names),
// localmessagetask-pieces.cpp (pieces, completion, reports, abandonment).

#include "network/protocol-ui.h"
#include "network/protocol-upload.h"
#include "network/protocol.h"
#include "server/locallink.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class QFile;

class LocalMessageTask : public LocalLinkTask
{
    Q_OBJECT

public:
    // Least time between two reports of a running upload
    // (KWQ_UPLOAD_REPORT_MS shortens it for tests).
    static constexpr int REPORT_INTERVAL_MS = 1000;
    // Numbered names tried for one start before it gives up.
    static constexpr int MAX_NAME_TRIES = 1000;
    // Free storage that an upload must leave, in KiB (the screen's rule).
    static constexpr qint64 STORAGE_RESERVE_KIB = 10240;

    // The speed of one upload between two reports.
    struct UploadSpeedItem {
        qint64 lastTotalBytes = 0;      // sendBytes at the last report
        qint64 speedInBytes = 0;        // bytes per second
        qint64 lastUpdateTimeMSecs = 0; // milliseconds since startTime
    };

    using FileMap = std::map<qint64, std::unique_ptr<QFile>>;

    explicit LocalMessageTask(QObject *parent = nullptr);
    ~LocalMessageTask() override;

    // Close the file of taskID (every file for a negative id) and forget it.
    static void CleanTaskFileMap(FileMap &map, qint64 taskID);

signals:
    void response_homeinfo(HomeInfo info);
    void response_fileuploadstart(FileUploadStartResponse response);
    void response_fileuploadstate(UploadFileDataResponse response);

public slots:
    void on_send_query_homeinfo(QueryCommand query);
    void on_send_query_fileuploadstart(FileUploadStartCommand query, qint64 threadid);
    void on_send_query_fileuploadstate(UploadFileData query, qint64 threadid);
    void onRemoteClientDisconnected(qint64 threadid);

private:
    friend struct UploadLinkInspector; // tests read the bookkeeping

    // ---- link (localmessagetask.cpp) ----
    void handleFrame(const QByteArray &frame, int typeID) override;
    void loopEnded() override;
    // Milliseconds since startTime.
    qint64 nowMs() const;

    // ---- start (localmessagetask.cpp) ----
    // The result of a start that passed the busy and link checks.
    FileUploadStartResult prepareStart(const FileUploadStartCommand &query, qint64 threadid,
                                       QString &targetPath);
    // Choose a free name for `bareName` in the storage: the device paths of
    // the target and the data file; false when no name could be had.
    bool chooseTarget(const QString &bareName, QString &candidate, QString &targetPath, QString &dataPath) const;

    // ---- pieces (localmessagetask-pieces.cpp) ----
    // The index of this client task's upload, or -1.
    int findUpload(qint64 threadid) const;
    // Write one piece of the upload at `index`; the result.
    UploadFileDataResult writePiece(int index, const UploadFileData &piece);
    // Put both files in place; false (and nothing of the upload left) when
    // either could not be.
    bool completeUpload(UploadFileItem &item);
    // Close the upload's files and remove its temporary files.
    void discardUpload(const UploadFileItem &item);
    // Send a report of the upload at `index`, the speed computed now.
    void sendProgressReport(int index);
    void sendReport(const UploadFileItem &item, double speed, bool withNames);
    // Forget the upload at `index`.
    void removeUpload(int index);

    // ---- state ----
    const HomeInfo cachedHomeinfo;
    const qint64 startTime; // platformElapsedMs() at construction
    const int reportIntervalMs;
    int uploadingNum = 0;
    qint64 totalTaskID = 0;
    std::vector<UploadFileItem> uploadItems;
    std::vector<UploadSpeedItem> uploadSpeedItems; // at the same index
    FileMap taskGcodeFileMap;
    FileMap taskDataFileMap;
};

#endif // FILEDAEMON_LOCALMESSAGETASK_H
