// One upload request against the stand-in cloud endpoint over HTTPS with
// the tests' own certificate authority: the bodies and their signature as
// the endpoint recomputes them, what each reply counts for, the reply size
// cap and the time limit, and servers whose certificate must be refused.

#include "cloudpeer.h"
#include "global.h"
#include "taskrunner.h"
#include "tasks/logsendtask.h"
#include "tasks/printlogprocesstask.h"
#include "tasks/tlspeername.h"
#include "testroot.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QtTest>

using namespace cloudtest;

namespace {

const QString kPrinter = QStringLiteral("Kelvo3D Plover");

// What one run of a task produced. Each inner list holds the arguments of one emission, so
// comparing a whole outer list with one expected entry also proves that the signal came exactly
// once.
struct Outcome
{
    // True when the thread ended in time and the task reported its end exactly once.
    bool finished = false;
    QList<QList<QVariant>> log;  // taskLogResult arguments
    QList<QList<QVariant>> sync; // taskSyncResult arguments
};

// Runs the task to its end on the runner's thread while the test blocks. Pass a freshly made task
// that nothing else uses afterwards; what the test needs is in the returned Outcome.
Outcome runTask(LogSendTask *task)
{
    Outcome out;
    TaskRunner<LogSendTask> runner(task);
    // Both spies must be attached before the start, or a result sent early would be missed. They
    // record on the emitting thread, so the test needs no event loop while it waits.
    QSignalSpy log(task, &LogSendTask::taskLogResult);
    QSignalSpy sync(task, &LogSendTask::taskSyncResult);
    runner.start();
    // The wait comes first: the finish count and the spies are read once the thread has ended. The
    // 20 seconds lie above the time bounds that the tests check themselves, so a slow run fails
    // there with a clearer message.
    out.finished = runner.thread.wait(20000) && runner.finished.count() == 1;
    for (const QList<QVariant> &args : log)
        out.log << args;
    for (const QList<QVariant> &args : sync)
        out.sync << args;
    return out;
}

// The serial number given here, SN42, comes back in the hash that uploadBodyAndSignature expects,
// so the two must change together.
LogSendTask *newTask(LogSendTaskType type)
{
    auto *task = new LogSendTask(kPrinter, QLatin1String(PrintLogProcessTask::APPLICATION_VERSION), "1.1.6", "SN42", "en", 0);
    task->setTaskType(type);
    return task;
}

// An upload of the given texts (log entries, then summary entries).
LogSendTask *uploadTask(const QList<QByteArray> &logs, const QList<QByteArray> &sums = {})
{
    LogSendTask *task = newTask(LOGSEND_LOG);
    // The number runs on across both lists: three logs and two summaries are named task1 to task5.
    // The keys in the body count per kind instead, log1 to log3 and then sum1 and sum2.
    int n = 0;
    for (const QByteArray &text : logs)
        task->addLogItem(SendListItem{QStringLiteral("task%1").arg(++n), text});
    for (const QByteArray &text : sums)
        task->addSummaryItem(SendListItem{QStringLiteral("task%1").arg(++n), text});
    return task;
}

// The arguments expected from one taskLogResult: log entries acknowledged, then summary entries
// acknowledged.
QList<QVariant> counts(int log, int sum)
{
    return {log, sum};
}

} // namespace

// The tests share one authority and one endpoint, started once in initTestCase. Since init puts
// the client settings and the reply back before each test and each data row, a test may change
// them without undoing it.
class TestLogSendTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noneTaskEndsWithoutRequest();
    void uploadBodyAndSignature();
    void emptyUploadSendsNothing();
    void syncBodyAndReply();
    void syncWithoutTagsSignsTheAddressesOnly();
    void factoryPages();
    void replies_data();
    void replies();
    void replyPastTheCapIsUnreadable();
    void silentServiceTimesOut();
    void certificatesThatMustBeRefused_data();
    void certificatesThatMustBeRefused();
    void certificatesForAHostName_data();
    void certificatesForAHostName();
    void namesInTheCertificate_data();
    void namesInTheCertificate();

private:
    Authority ca;
    CloudPeer peer;
    // The rows of replies_data quote the byte lengths of these texts, so a changed text needs
    // changed rows. All five lengths differ, which makes a mix-up between entries show as a
    // mismatch.
    const QList<QByteArray> threeLogs{"abc", "abcdefghij", "0123456789abcdefghijKLMNOP"};
    const QList<QByteArray> twoSums{"summary-one-text", "sum2"};
};

// The order matters: the certificates must exist before the endpoint starts with one of them, and
// its port has to be known before the client is pointed at it. The two hardware addresses are
// globals that end up in the request's query.
void TestLogSendTask::initTestCase()
{
    QVERIFY(ca.make());
    QVERIFY(ca.makeNamed());
    QVERIFY(peer.start(ca, "good"));
    ethernetHardwareAddress = QStringLiteral("00aabbccddee");
    wlanHardwareAddress = QStringLiteral("0011223344ff");
    useCloud(ca, peer.port);
    QVERIFY(warmUpClient());
}

void TestLogSendTask::init()
{
    // Needed each time because the certificate tests point the client at endpoints of their own,
    // which are gone when the test returns.
    useCloud(ca, peer.port);
    peer.setReply(QJsonObject{{"mode", "accept"}});
    isFactoryMode = false;
    // Zero takes away the 400 ms limit that silentServiceTimesOut sets.
    LogSendTask::setRequestTimeoutMs(0);
}

// Runs after a failed check too, so a short limit does not outlive the test that set it.
void TestLogSendTask::cleanup()
{
    LogSendTask::setRequestTimeoutMs(0);
}

void TestLogSendTask::noneTaskEndsWithoutRequest()
{
    // One endpoint serves many tests, so the check compares the number of requests before and
    // after instead of expecting zero.
    const int before = peer.requests().size();
    const Outcome out = runTask(newTask(LOGSEND_NONE));
    QVERIFY(out.finished);
    // A task of no type reports no result at all, unlike an empty upload, which reports zero
    // counts.
    QVERIFY(out.log.isEmpty());
    QVERIFY(out.sync.isEmpty());
    QCOMPARE(peer.requests().size(), before);
}

void TestLogSendTask::uploadBodyAndSignature()
{
    const int before = peer.requests().size();
    const Outcome out = runTask(uploadTask(threeLogs));
    QVERIFY(out.finished);
    QCOMPARE(out.log, (QList<QList<QVariant>>{counts(3, 0)}));
    const QList<QJsonObject> requests = peer.requests();
    // All three entries travel in a single request.
    QCOMPARE(requests.size(), before + 1);
    const QJsonObject req = requests.last();
    QCOMPARE(req.value("path").toString(), QString("/printersync/api/v1/send.php"));
    QCOMPARE(bodyKeys(req), (QStringList{"log1", "log2", "log3", "signature"}));
    // The endpoint's own verdict: it recomputes the signature from what arrived, so a body altered
    // on the way or signed differently fails here.
    QVERIFY(req.value("sig_ok").toBool());
    QCOMPARE(req.value("content_type").toString(), QString("application/json"));
    QCOMPARE(bodyValue(req, "log3"), QString::fromLatin1(threeLogs[2]));
    const QJsonObject query = req.value("query").toObject();
    // The signed time carries the settings' suffix; the hash is the serial
    // number and the model's number.
    QVERIFY(query.value("localtime").toString().endsWith(QLatin1String(TIME_SUFFIX)));
    // SN42 from newTask followed by 0005.
    QCOMPARE(query.value("hash").toString(), QString("SN420005"));
    QCOMPARE(query.value("appname").toString(), QString("KWQUI"));
    QCOMPARE(query.value("eth0addr").toString(), QString("00aabbccddee"));

    // Both kinds together.
    const Outcome both = runTask(uploadTask(threeLogs, twoSums));
    QCOMPARE(both.log, (QList<QList<QVariant>>{counts(3, 2)}));
    const QJsonObject req2 = peer.requests().last();
    // The expected keys are in alphabetical order, which puts signature between the logs and the
    // summaries.
    QCOMPARE(bodyKeys(req2), (QStringList{"log1", "log2", "log3", "signature", "sum1", "sum2"}));
    QVERIFY(req2.value("sig_ok").toBool());
}

void TestLogSendTask::emptyUploadSendsNothing()
{
    const int before = peer.requests().size();
    const Outcome out = runTask(uploadTask({}));
    QVERIFY(out.finished);
    // The result signal still comes, with zero for both kinds, so whoever waits for it gets an
    // answer although nothing was sent.
    QCOMPARE(out.log, (QList<QList<QVariant>>{counts(0, 0)}));
    QCOMPARE(peer.requests().size(), before);
}

void TestLogSendTask::syncBodyAndReply()
{
    peer.setReply(QJsonObject{{"mode", "accept"},
                              {"sync", QJsonObject{{"log_result", 2}, {"summary_result", 1}, {"summary_tag", "XYZ"}}}});
    LogSendTask *task = newTask(LOGSEND_SYNC);
    // The offset and the index come first, then the log's name and tag, then the summary's. They
    // return in the body below as log_offset, summary_index, log_task and log_tag, summary_task
    // and summary_tag.
    task->addSyncInfo(12345, 7, SendListItem{"logtask-hash", "LOGTAGTEXT-0123456789"},
                      SendListItem{"sum", "SUMTAG"});
    const Outcome out = runTask(task);
    QVERIFY(out.finished);
    QCOMPARE(out.sync.size(), 1);
    // The two results come first, then whether the reply held a log tag and a summary tag, then
    // the tags. This reply has only summary_tag, hence false, true, an empty log tag and XYZ.
    QCOMPARE(out.sync[0], (QList<QVariant>{2, 1, false, true, QByteArray(), QByteArray("XYZ")}));

    const QJsonObject req = peer.requests().last();
    QCOMPARE(req.value("page").toString(), QString("sync.php"));
    QCOMPARE(bodyKeys(req), (QStringList{"log_offset", "log_tag", "log_task", "signature", "summary_index",
                                         "summary_tag", "summary_task", "version"}));
    QVERIFY(req.value("sig_ok").toBool());
    const QJsonObject body = req.value("body").toObject();
    // JSON values compare by type as well: the offset must arrive as text, while the index and the
    // version must arrive as numbers.
    QCOMPARE(body.value("log_offset"), QJsonValue("12345"));
    QCOMPARE(body.value("summary_index"), QJsonValue(7));
    QCOMPARE(body.value("version"), QJsonValue(1));
    QCOMPARE(body.value("log_task"), QJsonValue("logtask-hash"));
    QCOMPARE(body.value("summary_tag"), QJsonValue("SUMTAG"));
}

// The task gets no sync info, and the reply leaves out summary_result, which must be reported as
// 0. The tag flags are the reverse of those in syncBodyAndReply, as this reply holds only log_tag.
void TestLogSendTask::syncWithoutTagsSignsTheAddressesOnly()
{
    peer.setReply(QJsonObject{{"mode", "accept"}, {"sync", QJsonObject{{"log_tag", "L"}, {"log_result", 1}}}});
    const Outcome out = runTask(newTask(LOGSEND_SYNC));
    QCOMPARE(out.sync.size(), 1);
    QCOMPARE(out.sync[0], (QList<QVariant>{1, 0, true, false, QByteArray("L"), QByteArray()}));
    QVERIFY(peer.requests().last().value("sig_ok").toBool());
}

void TestLogSendTask::factoryPages()
{
    // A global that has to be set before the task runs; init clears it again for the next test.
    isFactoryMode = true;
    runTask(uploadTask(threeLogs));
    QCOMPARE(peer.requests().last().value("page").toString(), QString("send-fact.php"));
    runTask(newTask(LOGSEND_SYNC));
    QCOMPARE(peer.requests().last().value("page").toString(), QString("sync-fact.php"));
}

void TestLogSendTask::replies_data()
{
    // The body is the reply as sent, and the numbers are the counts expected from it. Each kind is
    // counted from its first entry up to the first length that is absent or wrong, and the two
    // kinds do not affect each other.
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("logs");
    QTest::addColumn<int>("sums");

    // The lengths sent: logs 3, 10 and 26 bytes, summaries 16 and 4.
    QTest::newRow("every length") << R"({"code":200,"log1_len":3,"log2_len":10,"log3_len":26,"sum1_len":16,"sum2_len":4})"
                                  << 3 << 2;
    QTest::newRow("code 500, whatever else") << R"({"code":500,"log1_len":3,"log2_len":10,"log3_len":26})" << 0 << 0;
    QTest::newRow("no code") << R"({"log1_len":3})" << 0 << 0;
    QTest::newRow("code as text") << R"({"code":"200","log1_len":3})" << 0 << 0;
    // log1 matches with 3, log2 is 11 instead of 10 and ends the count, so the correct log3 is not
    // counted: 1.
    QTest::newRow("second length wrong") << R"({"code":200,"log1_len":3,"log2_len":11,"log3_len":26})" << 1 << 0;
    QTest::newRow("first length absent: nothing counts")
        << R"({"code":200,"log2_len":10,"log3_len":26,"sum2_len":4})" << 0 << 0;
    // log1 is 4 instead of 3, so no log counts, yet both summaries match: 0 and 2.
    QTest::newRow("a log mismatch leaves the summaries")
        << R"({"code":200,"log1_len":4,"sum1_len":16,"sum2_len":4})" << 0 << 2;
    QTest::newRow("lengths as text") << R"({"code":200,"log1_len":"3","sum1_len":16})" << 0 << 1;
    // 3.5 must not be cut down to the 3 that would match.
    QTest::newRow("fractional length") << R"({"code":200,"log1_len":3.5})" << 0 << 0;
    // Only two summaries were sent, so sum3_len has no entry to match and the count stays at 2.
    QTest::newRow("more lengths than entries") << R"({"code":200,"sum1_len":16,"sum2_len":4,"sum3_len":9})" << 0 << 2;
    QTest::newRow("empty object") << "{}" << 0 << 0;
    QTest::newRow("an array") << "[200]" << 0 << 0;
    QTest::newRow("not JSON") << "code=200" << 0 << 0;
    // The readable start holds a good code and a good length, but a reply that does not parse as a
    // whole counts for nothing.
    QTest::newRow("cut short") << R"({"code":200,"log1_len":3,)" << 0 << 0;
}

void TestLogSendTask::replies()
{
    QFETCH(QString, body);
    QFETCH(int, logs);
    QFETCH(int, sums);
    // The raw mode lets a row send text that is not JSON at all.
    peer.setReply(QJsonObject{{"mode", "raw"}, {"body", body}});
    const Outcome out = runTask(uploadTask(threeLogs, twoSums));
    QVERIFY(out.finished);
    QCOMPARE(out.log, (QList<QList<QVariant>>{counts(logs, sums)}));
}

void TestLogSendTask::replyPastTheCapIsUnreadable()
{
    // Twice the cap, so the reply is sure to pass it whatever value the constant has.
    peer.setReply(QJsonObject{{"mode", "stream"}, {"bytes", 2 * LogSendTask::MAX_REPLY_BYTES}});
    QElapsedTimer clock;
    clock.start();
    const Outcome out = runTask(uploadTask(threeLogs));
    QVERIFY(out.finished);
    QCOMPARE(out.log, (QList<QList<QVariant>>{counts(0, 0)}));
    QVERIFY(clock.elapsed() < 15000);
}

void TestLogSendTask::silentServiceTimesOut()
{
    LogSendTask::setRequestTimeoutMs(400);
    peer.setReply(QJsonObject{{"mode", "silent"}});
    QElapsedTimer clock;
    clock.start();
    const Outcome out = runTask(uploadTask(threeLogs));
    QVERIFY(out.finished);
    QCOMPARE(out.log, (QList<QList<QVariant>>{counts(0, 0)}));
    // The lower bound shows that the task waited for its limit instead of failing at once; the 50
    // ms below 400 allow for a timer that fires early.
    QVERIFY2(clock.elapsed() >= 350 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));

    peer.setReply(QJsonObject{{"mode", "silent"}});
    const Outcome sync = runTask(newTask(LOGSEND_SYNC));
    // A sync that gets no reply still reports once, with zero results and no tags.
    QCOMPARE(sync.sync, (QList<QList<QVariant>>{{0, 0, false, false, QByteArray(), QByteArray()}}));

    // The service settings' request time-out shortens the request's own.
    LogSendTask::setRequestTimeoutMs(0);
    // The settings are copied, changed in one field and set again, so the address and the other
    // values stay as useCloud left them. With the request's own override cleared, this limit is
    // the one under test.
    ServiceSettings settings = VersionUtility::serviceSettings();
    settings.requestTimeoutMs = 400;
    VersionUtility::setServiceSettings(settings);
    clock.restart();
    const Outcome limited = runTask(uploadTask(threeLogs));
    QCOMPARE(limited.log, (QList<QList<QVariant>>{counts(0, 0)}));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
}

void TestLogSendTask::certificatesThatMustBeRefused_data()
{
    QTest::addColumn<QString>("cert");
    QTest::newRow("another authority") << "stranger";
    QTest::newRow("another name") << "wrongname";
}

void TestLogSendTask::certificatesThatMustBeRefused()
{
    QFETCH(QString, cert);
    // A separate endpoint for each row, since the certificate is chosen at the start. The client
    // still trusts the same authority.
    CloudPeer other;
    QVERIFY(other.start(ca, cert));
    useCloud(ca, other.port);
    const Outcome out = runTask(uploadTask(threeLogs));
    QVERIFY(out.finished);
    QCOMPARE(out.log, (QList<QList<QVariant>>{counts(0, 0)}));
    // A result of zero could also come from a bad reply; the empty request list proves that the
    // connection was dropped before the request went out.
    QVERIFY(other.requests().isEmpty());
    const Outcome sync = runTask(newTask(LOGSEND_SYNC));
    QCOMPARE(sync.sync, (QList<QList<QVariant>>{{0, 0, false, false, QByteArray(), QByteArray()}}));
    QVERIFY(other.requests().isEmpty());
}

// The service reached by its host name: only a certificate that names the
// host where it names hosts at all (subjectAltName before the common
// name, RFC 6125), from a trusted authority and still valid, gets the
// request; any other gets no byte of it.
void TestLogSendTask::certificatesForAHostName_data()
{
    QTest::addColumn<QString>("cert");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right name") << "named" << true;
    QTest::newRow("another name in subjectAltName, right common name") << "othersan" << false;
    QTest::newRow("right subjectAltName, another common name") << "othercn" << true;
    QTest::newRow("expired") << "expired" << false;
    QTest::newRow("untrusted") << "untrusted" << false;
}

void TestLogSendTask::certificatesForAHostName()
{
    QFETCH(QString, cert);
    QFETCH(bool, accepted);
    CloudPeer named;
    QVERIFY(named.start(ca, cert));
    // Without the third argument the other tests use the default host; here the client must check
    // the certificate against the name localhost.
    useCloud(ca, named.port, QStringLiteral("localhost"));
    named.setReply(QJsonObject{{"mode", "accept"}});
    const Outcome out = runTask(uploadTask(threeLogs));
    QVERIFY(out.finished);
    QCOMPARE(out.log, (QList<QList<QVariant>>{accepted ? counts(3, 0) : counts(0, 0)}));
    // Checked in both directions: an accepted certificate brings exactly one request, a refused
    // one brings none.
    QCOMPARE(named.requests().size(), accepted ? 1 : 0);
}

// The rule itself, on the certificates: wildcards stand for one whole
// leftmost label under two labels or more; an address is matched by
// address entries only.
void TestLogSendTask::namesInTheCertificate_data()
{
    QTest::addColumn<QString>("cert");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("named");
    QTest::newRow("name") << "named" << "localhost" << true;
    QTest::newRow("name in capitals") << "named" << "LocalHost" << true;
    QTest::newRow("subjectAltName beats the common name") << "othersan" << "localhost" << false;
    QTest::newRow("common name without subjectAltName") << "cnonly" << "localhost" << true;
    QTest::newRow("another common name without subjectAltName") << "othercnonly" << "localhost" << false;
    QTest::newRow("wildcard, one label") << "wildcard" << "a.example.test" << true;
    QTest::newRow("wildcard, no label") << "wildcard" << "example.test" << false;
    QTest::newRow("wildcard, two labels") << "wildcard" << "a.b.example.test" << false;
    QTest::newRow("wildcard under a top-level name") << "toplevelwildcard" << "a.test" << false;
    QTest::newRow("address entry") << "good" << "127.0.0.1" << true;
    QTest::newRow("address entry, another address") << "good" << "127.0.0.2" << false;
    QTest::newRow("address entry, a name") << "good" << "localhost" << false;
    QTest::newRow("name entry, an address") << "named" << "127.0.0.1" << false;
}

void TestLogSendTask::namesInTheCertificate()
{
    // No connection is made here: the matching function is called directly on the certificate
    // file, so hosts such as a.example.test need not resolve.
    QFETCH(QString, cert);
    QFETCH(QString, host);
    QFETCH(bool, named);
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(ca.path(cert + ".pem"), QSsl::Pem);
    // Also guards the next line, since first() must not be called on an empty list.
    QCOMPARE(certificates.size(), 1);
    QCOMPARE(certificateNamesHost(certificates.first(), host), named);
}

// The .moc include after this line must stay: the class with Q_OBJECT is declared in a source
// file, and its meta-object code comes in through that include.
KWQ_TEST_MAIN(TestLogSendTask)
#include "tst_logsendtask.moc"
