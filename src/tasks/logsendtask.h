#ifndef LOGSENDTASK_H
#define LOGSENDTASK_H

// One signed HTTPS request to the cloud service's print-log endpoint, made
// on a thread of its own. An upload (LOGSEND_LOG) carries up to five
// print-log and five summary record texts and learns how many of each the
// service received whole; a sync (LOGSEND_SYNC) tells the service the
// printer's upload position and learns the service's own.
//
// The request is signed with SHA-256 over the service's hash and local time
// fields, both hardware addresses and the ends of every text sent; the
// service's certificate chain and host name are always verified (the
// settings may add certificate authorities, never remove the check). A
// reply is read up to MAX_REPLY_BYTES, and a request that has no complete
// reply within the request time limit counts as unreadable.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>

class QCryptographicHash;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// A record queued for upload: its task hash and its text form (the
// Base64 text of the compressed record, without brackets).
struct SendListItem
{
    QString taskHash;
    QByteArray buffer;
};

enum LogSendTaskType {
    LOGSEND_NONE = 0, // ends at once, without a request and without a result
    LOGSEND_SYNC = 1,
    LOGSEND_LOG = 2,
};

class LogSendTask : public QThread
{
    Q_OBJECT

public:
    // Replies of this size or more are discarded as unreadable.
    static constexpr int MAX_REPLY_BYTES = 1048576;
    // Time allowed for one request, from its start to its complete reply.
    static constexpr int REQUEST_TIMEOUT_MS = 60000;
    // The touchscreen program's name in each build, as the URL carries it.
    static constexpr const char *PROGRAM_NAME = "KWQUI";
    static constexpr const char *PORTRAIT_PROGRAM_NAME = "KWQUI_portrait";
    // Bytes of each text end that go into the signature.
    static constexpr int SIGN_HEAD_BYTES = 10;
    static constexpr int SIGN_TAIL_BYTES = 6;

    LogSendTask(QString printer, QString ver, QString firmVer, QString serialNo, QString lang, int sleepsecs,
                QObject *parent = nullptr);
    ~LogSendTask() override;

    // Set up the request; the owner calls these before the task's thread starts.
    void setTaskType(LogSendTaskType type);
    void addLogItem(const SendListItem &itemBuffer);
    void addSummaryItem(const SendListItem &itemBuffer);
    void addSyncInfo(qint64 logFileOffset, int summaryIndex, const SendListItem &logTag,
                     const SendListItem &summaryTag);

    // End the task's event loop; safe from any thread. Only the first call acts.
    void Close();

    // Tests shorten the request time limit; 0 restores REQUEST_TIMEOUT_MS.
    // The limit used is the shorter of it and the service settings' request
    // time-out, when that is set.
    static void setRequestTimeoutMs(int ms);
    static int requestTimeoutMs();

signals:
    void taskFinished();
    // Upload: how many leading log and summary entries the service received.
    void taskLogResult(int logNum, int summaryNum);
    // Sync: the service's result codes, whether it named its last records,
    // and their texts.
    void taskSyncResult(int logRet, int summaryRet, bool logFlag, bool summaryFlag, QByteArray log,
                        QByteArray summary);

public slots:
    void processLoop();
    void httpFinished();
    void httpReadyRead();
    void onClose();

private slots:
    void onRequestTimeout();

private:
    friend struct LogSendInspector; // test access to the request's parts

    // The page of this request ("send.php", "sync-fact.php", ...).
    QString pageName() const;
    // Fill body with the JSON text of the request and feed the signature;
    // false when there is nothing to send.
    bool buildBody(QCryptographicHash &hash, QByteArray &body);
    // Count the confirmed lengths of an upload reply, or take a sync reply.
    void readReply(const QByteArray &reply);
    // Drop the reply and the request, then end the event loop.
    void endRequest();

    std::atomic_bool forceStop{false};
    QPointer<QNetworkReply> networkReply;
    QByteArray jsonData;
    bool requestRunning = false;

    // The printer's description for the URL.
    QString printerStr;
    QString verStr;
    QString firmVerStr;
    QString serialNoStr;
    QString langStr;
    int sleepSeconds;
    Qt::HANDLE threadId = nullptr;

    // Upload: the entries and their text lengths, and the confirmations.
    QList<SendListItem> logList;
    QList<SendListItem> summaryList;
    QList<int> logSizeList;
    QList<int> summarySizeList;
    int logOkIndex = -1;
    int summaryOkIndex = -1;

    // Sync: the printer's position, and the service's answer.
    qint64 currentLogSendFileOffset = 0;
    int currentSummarySendIndex = 0;
    SendListItem currentLogSendTag;
    SendListItem currentSummarySendTag;
    QByteArray resultLogTag;
    QByteArray resultSummaryTag;
    int getLogRet = 0;
    int getSummaryRet = 0;
    bool logFlag = false;
    bool summaryFlag = false;

    LogSendTaskType taskType = LOGSEND_NONE;
    QTimer *requestTimer = nullptr;
};

#endif // LOGSENDTASK_H
