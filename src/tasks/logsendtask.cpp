/*
 * Signs and posts one JSON request, waits for its reply in a local event loop and reports the
 * outcome by signal. The setters fill in the request before processLoop runs; processLoop obtains
 * the URL, lets buildBody produce body and signature, then sits in the loop while the slots gather
 * the reply in jsonData. A finished, oversized or timed-out reply ends in endRequest, which calls
 * Close to leave the loop. Results live in members that start at failure values, so a request that
 * got no usable reply still reports: zero confirmed entries, or an empty sync answer.
 */
#include "logsendtask.h"

#include "tasks/tlspeername.h"

#include "global.h"
#include "utility/VersionUtility.h"
#include "utility/config.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>

namespace {

// Shared by all tasks and atomic, since one thread may set it while a task's thread reads it; 0 or
// less means no override.
std::atomic<int> g_requestTimeoutMs{0};

// Feed the signature the ends of one text: its first SIGN_HEAD_BYTES and
// its last SIGN_TAIL_BYTES (a shorter text whole, for each end).
void signEnds(QCryptographicHash &hash, const QByteArray &text)
{
    hash.addData(text.left(LogSendTask::SIGN_HEAD_BYTES));
    // The two slices may overlap: a 12-byte text feeds its first 10 and its last 6 bytes, so 4
    // bytes are hashed twice. The signature depends on this.
    hash.addData(text.right(LogSendTask::SIGN_TAIL_BYTES));
}

// TLS for the cloud service: secure protocol versions, the peer's chain and
// name verified against the system's authorities and those of the settings
// (the name by the subjectAltName rule too, checkPeerName).
QSslConfiguration cloudTlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::SecureProtocols);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The system's authorities are read once per run: parsing them is the
    // slowest part of a request.
    static const QList<QSslCertificate> systemAuthorities = QSslConfiguration::systemCaCertificates();
    // A copy, so the extra authorities of one request do not pile up in the static list.
    QList<QSslCertificate> authorities = systemAuthorities;
    const QString extra = VersionUtility::serviceSettings().cloudCaFile;
    if (!extra.isEmpty()) {
        const QList<QSslCertificate> added = QSslCertificate::fromPath(extra, QSsl::Pem);
        // An unusable file only warns; verification goes on with the system's authorities alone.
        if (added.isEmpty())
            qWarning() << "[LogSendTask]" << "no certificate in the cloud authority file" << extra;
        authorities += added;
    }
    tls.setCaCertificates(authorities);
    return tls;
}

// The confirmed count of one kind: the leading entries whose reported
// length ("<prefix><i>_len") is present and equals the length sent. The
// first absent or different length ends the count, so an entry is never
// taken as received while an earlier one was not.
int countConfirmed(const QJsonObject &obj, const char *prefix, const QList<int> &sizes)
{
    int confirmed = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString key = QStringLiteral("%1%2_len").arg(QLatin1String(prefix)).arg(i + 1);
        const QJsonValue value = obj.value(key);
        // A value that is not an integer becomes -1, which no size equals. With sizes 120, 80, 95
        // and reported lengths 120, 79, 95 the loop stops at the second entry and returns 1,
        // although the third matches.
        if (value.isUndefined() || value.toInt(-1) != sizes.at(i))
            break;
        ++confirmed;
    }
    return confirmed;
}

} // namespace

LogSendTask::LogSendTask(QString printer, QString ver, QString firmVer, QString serialNo, QString lang,
                         int sleepsecs, QObject *parent)
    : QThread(parent),
      printerStr(printer),
      verStr(ver),
      firmVerStr(firmVer),
      serialNoStr(serialNo),
      langStr(lang),
      sleepSeconds(sleepsecs)
{
}

LogSendTask::~LogSendTask() = default;

void LogSendTask::setTaskType(LogSendTaskType type)
{
    taskType = type;
}

// The length goes into a list of its own because buildBody drops the texts, while readReply still
// needs the lengths to check the reply. Both lists must stay in the same order: position i becomes
// key "log<i+1>".
void LogSendTask::addLogItem(const SendListItem &itemBuffer)
{
    logList.append(itemBuffer);
    logSizeList.append(itemBuffer.buffer.size());
}

void LogSendTask::addSummaryItem(const SendListItem &itemBuffer)
{
    summaryList.append(itemBuffer);
    summarySizeList.append(itemBuffer.buffer.size());
}

void LogSendTask::addSyncInfo(qint64 logFileOffset, int summaryIndex, const SendListItem &logTag,
                              const SendListItem &summaryTag)
{
    currentLogSendFileOffset = logFileOffset;
    currentSummarySendIndex = summaryIndex;
    currentLogSendTag = logTag;
    currentSummarySendTag = summaryTag;
}

void LogSendTask::setRequestTimeoutMs(int ms)
{
    g_requestTimeoutMs = ms;
}

int LogSendTask::requestTimeoutMs()
{
    const int own = g_requestTimeoutMs;
    const int limit = own > 0 ? own : REQUEST_TIMEOUT_MS;
    // The service settings may only shorten it.
    const int setting = VersionUtility::serviceSettings().requestTimeoutMs;
    // With the default limit of 60000, a setting of 5000 gives 5000 and one of 90000 still gives
    // 60000.
    return setting > 0 ? std::min(limit, setting) : limit;
}

QString LogSendTask::pageName() const
{
    const bool upload = taskType == LOGSEND_LOG;
    if (isFactoryMode)
        return QLatin1String(upload ? "send-fact.php" : "sync-fact.php");
    return QLatin1String(upload ? "send.php" : "sync.php");
}

// The caller has already fed the hash its leading fields; this adds the texts in a fixed order and
// finalises it, so nothing may be fed afterwards. Upload order is all logs, then all summaries.
// The lists are emptied on success, so a second upload call would return false.
bool LogSendTask::buildBody(QCryptographicHash &hash, QByteArray &body)
{
    QJsonObject obj;
    if (taskType == LOGSEND_LOG) {
        if (logList.isEmpty() && summaryList.isEmpty())
            return false;
        for (int i = 0; i < logList.size(); ++i) {
            obj.insert(QStringLiteral("log%1").arg(i + 1), QString::fromLatin1(logList.at(i).buffer));
            signEnds(hash, logList.at(i).buffer);
        }
        for (int i = 0; i < summaryList.size(); ++i) {
            obj.insert(QStringLiteral("sum%1").arg(i + 1), QString::fromLatin1(summaryList.at(i).buffer));
            signEnds(hash, summaryList.at(i).buffer);
        }
        logList.clear();
        summaryList.clear();
    } else {
        obj.insert(QStringLiteral("version"), 1);
        // Sent as text because a JSON number is held as a double, which cannot represent every
        // 64-bit offset exactly.
        obj.insert(QStringLiteral("log_offset"), QString::number(currentLogSendFileOffset));
        obj.insert(QStringLiteral("summary_index"), currentSummarySendIndex);
        obj.insert(QStringLiteral("log_tag"), QString::fromLatin1(currentLogSendTag.buffer));
        obj.insert(QStringLiteral("summary_tag"), QString::fromLatin1(currentSummarySendTag.buffer));
        obj.insert(QStringLiteral("log_task"), currentLogSendTag.taskHash);
        obj.insert(QStringLiteral("summary_task"), currentSummarySendTag.taskHash);
        // Signing order for a sync: both task hashes first, then both record texts, log before
        // summary each time.
        const QByteArray parts[] = {currentLogSendTag.taskHash.toLatin1(), currentSummarySendTag.taskHash.toLatin1(),
                                    currentLogSendTag.buffer, currentSummarySendTag.buffer};
        for (const QByteArray &part : parts) {
            if (!part.isEmpty())
                signEnds(hash, part);
        }
    }
    obj.insert(QStringLiteral("signature"), QString::fromLatin1(hash.result().toBase64()));
    body = QJsonDocument(obj).toJson(QJsonDocument::Compact);
    return true;
}

void LogSendTask::processLoop()
{
    threadId = QThread::currentThreadId();
    qDebug() << "[LogSendTask]" << "start logsend task" << threadId;
    if (taskType == LOGSEND_NONE) {
        emit taskFinished();
        return;
    }
    // Blocks the thread without running events; a Close during the sleep takes effect at the
    // forceStop test before the post.
    if (sleepSeconds > 0)
        QThread::sleep(ulong(sleepSeconds));

    QNetworkAccessManager manager;
    QString targetHash;
    QString targetLocalTime;
    const QString appName = QLatin1String(Config::isPortraitBuild() ? PORTRAIT_PROGRAM_NAME : PROGRAM_NAME);
    const QString url = VersionUtility::GetLogPostURL(pageName(), appName, printerStr, verStr, serialNoStr, langStr,
                                                      ethernetHardwareAddress, wlanHardwareAddress, targetHash,
                                                      targetLocalTime);
    // Must follow GetLogPostURL, which is handed the hash and time strings while they are still
    // empty.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(targetHash.toLatin1());
    hash.addData(targetLocalTime.toLatin1());
    hash.addData(ethernetHardwareAddress.toLatin1());
    hash.addData(wlanHardwareAddress.toLatin1());

    QByteArray body;
    if (!url.isEmpty() && buildBody(hash, body) && !forceStop) {
        QNetworkRequest request{QUrl(url)};
        request.setSslConfiguration(cloudTlsConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        requestRunning = true;
        networkReply = manager.post(request, body);
        checkPeerName(networkReply);
        connect(networkReply, &QNetworkReply::readyRead, this, &LogSendTask::httpReadyRead);
        connect(networkReply, &QNetworkReply::finished, this, &LogSendTask::httpFinished);
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, &LogSendTask::onRequestTimeout);
        timer.start(requestTimeoutMs());
        requestTimer = &timer;

        QEventLoop loop;
        loop.exec();

        // The timer is a local of this block, so the member must not keep pointing at it.
        requestTimer = nullptr;
        if (networkReply) {
            // Disconnected first, because abort() emits finished and would call httpFinished
            // again. The reply is deleted here, ahead of the manager that created it.
            disconnect(networkReply, nullptr, this, nullptr);
            networkReply->abort();
            delete networkReply.data();
        }
    }
    qDebug() << "[LogSendTask]" << "logsend task end";

    // The indexes start at -1, so a failed upload reports 0 and 0.
    if (taskType == LOGSEND_LOG)
        emit taskLogResult(logOkIndex + 1, summaryOkIndex + 1);
    else
        emit taskSyncResult(getLogRet, getSummaryRet, logFlag, summaryFlag, resultLogTag, resultSummaryTag);
    emit taskFinished();
}

void LogSendTask::httpReadyRead()
{
    if (forceStop || !requestRunning || !networkReply)
        return;
    const QByteArray bytes = networkReply->readAll();
    // Tested before appending, so jsonData never reaches the limit: a total of 1048575 bytes is
    // kept, one more ends the request.
    if (qint64(jsonData.size()) + bytes.size() >= MAX_REPLY_BYTES) {
        // Too long to be a reply of the service: unreadable.
        endRequest();
        return;
    }
    jsonData.append(bytes);
}

void LogSendTask::httpFinished()
{
    if (forceStop || !requestRunning) {
        requestRunning = false;
        jsonData.clear();
        return;
    }
    // Collects bytes not yet announced by readyRead. This may hit the size limit and end the
    // request, hence the second test of requestRunning.
    httpReadyRead();
    if (!requestRunning)
        return;
    // Has to come before endRequest, which clears jsonData.
    readReply(jsonData);
    endRequest();
}

void LogSendTask::readReply(const QByteArray &reply)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return;
    const QJsonObject obj = doc.object();
    // This is the "code" field inside the JSON, not the HTTP status; it must be a number, as the
    // text "200" converts to 0.
    if (obj.isEmpty() || !obj.contains(QLatin1String("code")) || obj.value(QLatin1String("code")).toInt() != 200)
        return;
    if (taskType == LOGSEND_LOG) {
        // Stored as the index of the last confirmed entry: 3 confirmed gives 2, none gives -1.
        logOkIndex = countConfirmed(obj, "log", logSizeList) - 1;
        summaryOkIndex = countConfirmed(obj, "sum", summarySizeList) - 1;
        return;
    }
    if (obj.contains(QLatin1String("log_result")))
        getLogRet = obj.value(QLatin1String("log_result")).toInt();
    if (obj.contains(QLatin1String("summary_result")))
        getSummaryRet = obj.value(QLatin1String("summary_result")).toInt();
    // The flag records that the key was present, so an empty tag can be told from a missing one.
    if (obj.contains(QLatin1String("log_tag"))) {
        logFlag = true;
        resultLogTag = obj.value(QLatin1String("log_tag")).toString().toLatin1();
    }
    if (obj.contains(QLatin1String("summary_tag"))) {
        summaryFlag = true;
        resultSummaryTag = obj.value(QLatin1String("summary_tag")).toString().toLatin1();
    }
}

void LogSendTask::onRequestTimeout()
{
    if (!requestRunning)
        return;
    qDebug() << "[LogSendTask]" << "request timed out";
    endRequest();
}

void LogSendTask::endRequest()
{
    // Cleared before the abort, so a late slot call finds no running request and returns.
    requestRunning = false;
    jsonData.clear();
    if (requestTimer)
        requestTimer->stop();
    if (networkReply) {
        disconnect(networkReply, nullptr, this, nullptr);
        networkReply->abort();
    }
    Close();
}

void LogSendTask::Close()
{
    // The exchange lets one caller through even when two threads call at once. The exit goes to
    // the thread this object lives in, not the one it represents as a QThread, and ends the loop
    // in processLoop when that runs there.
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

void LogSendTask::onClose()
{
    Close();
}
