#ifndef LOCALSERVERHARNESS_H
#define LOCALSERVERHARNESS_H

// The local message service under test: the task on its own thread, bound
// to a port of the test's choosing on loopback; a recorder of every request
// it emits (queued into the test's thread, with the serial and the remote
// descriptor); scripted peers that speak frames over TCP; the print-log
// task's stand-in; and a guard that fails a test on a connect or queue
// warning.

#include "localserverinspector.h"
#include "taskrunner.h"
#include "waitfor.h"

#include "network/localserverwiring.h"
#include "network/localservertask.h"
#include "network/protocol-stream.h"
#include "network/protocol-ui.h"
#include "network/protocol.h"
#include "paintwidget.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>
#include <QObject>
#include <QStringList>
#include <QTcpSocket>
#include <QVariant>

#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <memory>

namespace localtest {

// ---- Requests as the task emitted them ----

struct Request {
    QByteArray name;      // the signal's name ("request_settinginfo")
    qintptr serial = -1;  // the connection's serial, where the signal has one
    qint64 remote = -999; // the remote descriptor, where the signal has one
    QVariant value;       // the message or value the signal carries
};

class RequestRecorder : public QObject
{
    Q_OBJECT

public:
    explicit RequestRecorder(LocalServerTask *task)
    {
        auto pair = [this](const char *name) {
            return [this, name](qintptr serial, qint64 remote) { add({name, serial, remote, {}}); };
        };
        connect(task, &LocalServerTask::request_homeinfo, this, pair("request_homeinfo"));
        connect(task, &LocalServerTask::request_settinginfo, this, pair("request_settinginfo"));
        connect(task, &LocalServerTask::request_powerlossinfo, this, pair("request_powerlossinfo"));
        connect(task, &LocalServerTask::request_camerainfo, this, pair("request_camerainfo"));
        connect(task, &LocalServerTask::request_camerastate, this, pair("request_camerastate"));
        connect(task, &LocalServerTask::request_sendgcode, this, [this](std::vector<QString> commands) {
            add({"request_sendgcode", -1, -999, QVariant::fromValue(QStringList(commands.begin(), commands.end()))});
        });
        connect(task, &LocalServerTask::request_printoperation, this,
                [this](QString fileName, PrintOperationQueryCommand::OperationMode operate, qintptr serial,
                       qint64 remote) {
                    add({"request_printoperation", serial, remote,
                         QVariant::fromValue(QStringList{fileName, QString::number(int(operate))})});
                });
        connect(task, &LocalServerTask::request_fileuploadstart, this,
                [this](QString fileName, qint64 fileSize, qint64 dataSize, qintptr serial, qint64 remote) {
                    add({"request_fileuploadstart", serial, remote,
                         QVariant::fromValue(
                             QStringList{fileName, QString::number(fileSize), QString::number(dataSize)})});
                });
        connect(task, &LocalServerTask::request_versioninfo, this, [this](UpdateVersionData data) {
            add({"request_versioninfo", -1, data.descriptor, QVariant::fromValue(data)});
        });
        connect(task, &LocalServerTask::request_uploadqueuedata, this, [this](UploadQueueData data) {
            add({"request_uploadqueuedata", -1, data.descriptor, QVariant::fromValue(data)});
        });
        connect(task, &LocalServerTask::request_filesytemrefresh, this,
                [this](QString dirName) { add({"request_filesytemrefresh", -1, -999, dirName}); });
        connect(task, &LocalServerTask::request_powerlossevent, this,
                [this] { add({"request_powerlossevent", -1, -999, {}}); });
        connect(task, &LocalServerTask::request_timesync, this,
                [this](qint64 offset) { add({"request_timesync", -1, -999, offset}); });
        connect(task, &LocalServerTask::request_uploadqueueinfo, this,
                [this](UploadQueueQueryCommand query, qintptr serial, qint64 remote) {
                    add({"request_uploadqueueinfo", serial, remote, QVariant::fromValue(query)});
                });
        connect(task, &LocalServerTask::request_summarytasklistinfo, this,
                [this](SummaryTaskListQueryCommand query, qintptr serial, qint64 remote) {
                    add({"request_summarytasklistinfo", serial, remote, QVariant::fromValue(query)});
                });
        connect(task, &LocalServerTask::request_machinebindinfo, this, [this](MachineBindInfo info, bool parsed) {
            add({"request_machinebindinfo", -1, info.descriptor,
                 QVariant::fromValue(QStringList{QString::number(info.resultType), parsed ? "true" : "false"})});
        });
    }

    QList<Request> requests;

    int count(const QByteArray &name) const
    {
        int n = 0;
        for (const Request &r : requests)
            n += r.name == name ? 1 : 0;
        return n;
    }
    QList<QByteArray> names() const
    {
        QList<QByteArray> list;
        for (const Request &r : requests)
            list.append(r.name);
        return list;
    }
    bool waitCount(int n, int ms = 5000)
    {
        return kwqtest::waitFor([&] { return requests.size() >= n; }, ms);
    }

private:
    void add(const Request &r) { requests.append(r); }
};

// ---- The print-log task's stand-in: its signal and slot ----

class PrintLogStandIn : public QObject
{
    Q_OBJECT

public:
    int queries = 0;

signals:
    void response_summarytasklistinfo(qintptr socketDescriptor, SummaryTaskListQueryInfo info);

public slots:
    // Answers every query with an empty page echoing its index.
    void on_request_summarytasklistinfo(SummaryTaskListQueryCommand query, qintptr socketDescriptor,
                                        qint64 remoteDescriptor)
    {
        ++queries;
        SummaryTaskListQueryInfo page;
        page.listIndex = query.listIndex;
        page.requestListIndex = query.listIndex;
        page.descriptor = remoteDescriptor;
        emit response_summarytasklistinfo(socketDescriptor, page);
    }
};

// ---- A scripted peer: frames over one TCP connection ----

class Peer
{
public:
    Peer()
    {
        QObject::connect(&socket, &QIODevice::readyRead, [this] { takeBytes(); });
    }

    // Connect and wait for it (blocking: the test's event loop does not run).
    bool connectTo(quint16 port, const QHostAddress &host = QHostAddress::LocalHost)
    {
        socket.connectToHost(host, port);
        return socket.waitForConnected(5000);
    }
    void send(const BaseProtocol &message)
    {
        QByteArray frame;
        message.getBuffer(frame);
        sendRaw(frame);
    }
    void sendRaw(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
    }
    // Frames received so far, whole.
    const QList<QByteArray> &frames() const { return got; }
    bool waitFrames(int n, int ms = 5000)
    {
        return kwqtest::waitFor([&] { return got.size() >= n; }, ms);
    }
    bool waitClosed(int ms = 5000)
    {
        return kwqtest::waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
    void close()
    {
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(5000);
    }
    // The type ID of every received frame.
    QList<int> types() const
    {
        QList<int> list;
        for (const QByteArray &f : got)
            list.append(BaseProtocol::ParseTypeID(f, 0, f.size()));
        return list;
    }

    QTcpSocket socket;

private:
    void takeBytes()
    {
        reader.append(socket.readAll());
        QByteArray frame;
        int type = 0;
        while (reader.readFrame(frame, type) == FrameReader::FrameReady)
            got.append(frame);
    }

    FrameReader reader;
    QList<QByteArray> got;
};

// ---- The task, started on loopback at a free port ----

class LocalLink
{
public:
    // The task connected to its peers as the main window connects it.
    LocalLink(PaintWidget *screen, PrintLogStandIn *printLog = nullptr,
              const QHostAddress &address = QHostAddress(QHostAddress::LocalHost))
        : runner(std::make_unique<TaskRunner<LocalServerTask>>(new LocalServerTask))
    {
        connectLocalServerScreen(&task(), screen);
        if (printLog)
            connectLocalServerPrintLog(&task(), printLog);
        LocalServerInspector::setListen(task(), address, 0);
        recorder = std::make_unique<RequestRecorder>(&task());
    }
    ~LocalLink()
    {
        runner.reset();
        recorder.reset();
    }

    // Start the thread and wait until the server listens.
    bool start()
    {
        runner->start();
        return kwqtest::waitFor([&] {
            port = LocalServerInspector::serverPort(task());
            return port != 0;
        });
    }
    LocalServerTask &task() { return *runner->task; }
    LocalServerInspector::Counts counts() { return LocalServerInspector::counts(task()); }
    // Wait until the task holds this many connections.
    bool waitClients(int n)
    {
        return kwqtest::waitFor([&] { return counts().clients == n; });
    }

    std::unique_ptr<TaskRunner<LocalServerTask>> runner;
    std::unique_ptr<RequestRecorder> recorder;
    quint16 port = 0;
};

// Wait for cond without running this thread's event loop: the screen,
// which lives on this thread, is held meanwhile.
inline bool holdUntil(const std::function<bool()> &cond, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(1);
    }
    return true;
}

// ---- Messages ----

inline QueryCommand query(const QString &command, qint64 descriptor = LocalServerTask::DIRECT_DESCRIPTOR)
{
    QueryCommand q;
    q.command = command;
    q.descriptor = descriptor;
    return q;
}

inline QByteArray frameOf(const BaseProtocol &message)
{
    QByteArray frame;
    message.getBuffer(frame);
    return frame;
}

// ---- Warnings that no test tolerates ----

namespace detail {
inline QMutex &warningMutex()
{
    static QMutex mutex;
    return mutex;
}
inline QStringList &warnings()
{
    static QStringList list;
    return list;
}
inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}
inline void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("QObject::connect")) || message.contains(QLatin1String("Cannot queue")) ||
        message.contains(QLatin1String("connection not made"))) {
        QMutexLocker lock(&warningMutex());
        warnings().append(message);
    }
    if (previousHandler())
        previousHandler()(type, context, message);
}
} // namespace detail

// Collects connect and queue warnings of any thread while it lives.
class WarningGuard
{
public:
    WarningGuard() { detail::previousHandler() = qInstallMessageHandler(detail::collectWarning); }
    ~WarningGuard() { qInstallMessageHandler(detail::previousHandler()); }
    WarningGuard(const WarningGuard &) = delete;
    WarningGuard &operator=(const WarningGuard &) = delete;
    // The warnings collected since the last call.
    QStringList take()
    {
        QMutexLocker lock(&detail::warningMutex());
        QStringList list = detail::warnings();
        detail::warnings().clear();
        return list;
    }
};

} // namespace localtest

#endif // LOCALSERVERHARNESS_H
