// The camera task's control of the server: start-up and automatic connect,
// connect, stop, state polls, the process tools and the HTTP requests.

#include "cameraprocesstask.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

// Shared by all camera tasks and read afresh at each use, without a lock; set it before a task's
// thread starts.
CameraProcessTask::Timings g_timings;

// How often a stopped server is checked for its end.
constexpr int STOP_POLL_MS = 100;

const char *const TAG = "[CameraProcessTask]";

} // namespace

// An empty password takes cameraDefaultPassword as it stands at this moment, so a value from the
// settings file must be loaded before the task is constructed.
CameraProcessTask::CameraProcessTask(QString userName, QString password, QObject *parent)
    : QThread(parent),
      cameraServerUserName(userName),
      cameraServerPassword(password.isEmpty() ? cameraDefaultPassword : password)
{
}

CameraProcessTask::~CameraProcessTask() = default;

void CameraProcessTask::setTimings(const Timings &timings)
{
    g_timings = timings;
}

CameraProcessTask::Timings CameraProcessTask::timings()
{
    return g_timings;
}

bool CameraProcessTask::isValidTaskHash(const QString &taskHash)
{
    if (taskHash.isEmpty() || taskHash.size() > MAX_TASK_HASH_LENGTH)
        return false;
    // The ranges are spelled out because QChar's own letter and digit tests would also accept
    // characters outside ASCII.
    return std::all_of(taskHash.begin(), taskHash.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
               || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_') || c == QLatin1Char('-');
    });
}

// Runs jobs one at a time and in order, although httpGet's nested event loop can deliver slots in
// the middle of a job. If the time-lapse timer fires while a snapshot waits for its reply, the
// frame job is only queued and this call returns at once; the outer call runs it after the
// snapshot. There is no lock, so it must be called on the task's own thread.
void CameraProcessTask::serialize(std::function<void()> job)
{
    pendingJobs.append(std::move(job));
    if (jobRunning)
        return;
    jobRunning = true;
    while (!pendingJobs.isEmpty()) {
        // Taken off the list before it runs, because the job may append further jobs while it is
        // working.
        const std::function<void()> next = pendingJobs.takeFirst();
        next();
    }
    jobRunning = false;
}

bool CameraProcessTask::isConnected() const
{
    // A time stamp of -1 means none was received, while 0 is a valid one; a process id must be
    // above 0.
    return cameraFrameTimeStamp >= 0 && currentCameraServerPid > 0;
}

void CameraProcessTask::pause(int ms)
{
    // Sleeps without handling events, so no slot or timer of this thread runs meanwhile.
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

// ---- Start and stop ----

void CameraProcessTask::processLoop()
{
    qDebug() << TAG << "start camera process task" << QThread::currentThreadId();
    // Created here and not in the constructor, so that the timer belongs to the thread that runs
    // the loop below.
    timelapseTimer = new QTimer(this);
    timelapseTimer->setSingleShot(true);
    connect(timelapseTimer, &QTimer::timeout, this, &CameraProcessTask::onTimerUpdateTimelapse);

    serialize([this] {
        bool autoConnect;
        QString configured;
        {
            // The settings are copied under the lock and the lock is released before connecting,
            // which can take seconds and would hold up other users of the configuration.
            QMutexLocker lock(&configMutex());
            autoConnect = globalCfg.isCameraAutoConnect;
            configured = globalCfg.cameraDevicePath;
        }
        if (!autoConnect) {
            emit cameraTaskInitialized(false, QString(), cameraServerUserName, cameraServerPassword);
            return;
        }
        const QStringList devices = Utility::GetAvaliableCameraDevices();
        QString candidate = configured;
        // The configured device is used only if it is present now; otherwise the first one found
        // is taken. With no device at all, value(0) gives an empty string, which the next test
        // catches.
        if (!candidate.startsWith(QLatin1String(VIDEO_DEVICE_PREFIX)) || !devices.contains(candidate))
            candidate = devices.value(0);
        if (candidate.isEmpty()) {
            qDebug() << TAG << "camera not found, auto connect failed" << candidate << configured;
            emit cameraTaskInitialized(false, QString(), cameraServerUserName, cameraServerPassword);
            return;
        }
        const bool connected = connectCameraInstance(candidate);
        emit cameraTaskInitialized(connected, candidate, cameraServerUserName, cameraServerPassword);
    });

    QEventLoop loop;
    loop.exec();

    timelapseTimer->stop();
    emit taskFinished();
}

void CameraProcessTask::Close()
{
    // Only the first call passes. The flag also cuts short running tools and keeps httpGet from
    // starting a new wait; exit then ends processLoop's nested loop.
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

void CameraProcessTask::onClose()
{
    Close();
}

bool CameraProcessTask::connectCameraInstance(QString device)
{
    currentCameraPath = device;
    // One server serves the camera: one left from an earlier connect is
    // stopped before the new one starts.
    if (!serverPids(QLatin1String(CAMERA_SERVER_NAME)).isEmpty())
        killCameraServer();

    const QStringList args = PlatformProcessArguments(
        {QStringLiteral("-resx"), QString::number(cameraDefaultResX), QStringLiteral("-resy"),
         QString::number(cameraDefaultResY), QStringLiteral("-fps"), QString::number(cameraDefaultFPS),
         QStringLiteral("-port"), QString::number(cameraDefaultServerPort), QStringLiteral("-camera"), device,
         QStringLiteral("-auth"), cameraServerUserName + QLatin1Char(':') + cameraServerPassword});
    qint64 startedPid = 0;
    platformStartDetached(QString::fromLatin1(PROGRAM_CAMERA_SERVER), args, &startedPid);
    pause(timings().serverStartMs);

    if (!isProcessPidExist(QLatin1String(CAMERA_SERVER_NAME), startedPid)) {
        qDebug() << TAG << "camera server is not existed";
        return false;
    }
    // getCameraState leaves its outputs unchanged on failure, so the old server's values must go
    // first, or a failed query would look like a connection.
    cameraFrameTimeStamp = -1;
    currentCameraServerPid = 0;
    resetTimelapseState();

    int state = 0;
    getCameraState(cameraFrameTimeStamp, currentCameraServerPid, state);
    qDebug() << TAG << "camera.state result" << cameraFrameTimeStamp << currentCameraServerPid;
    // A mismatch is only logged: the process id the server reports is the one kept and later
    // compared in onUpdateState.
    if (currentCameraServerPid != startedPid)
        qDebug() << TAG << "pid mismatch error" << startedPid << currentCameraServerPid;

    // Connected only with a time stamp and a process id: a server that
    // cannot prove both does not serve and is stopped.
    if (!isConnected()) {
        killCameraServer();
        cameraFrameTimeStamp = -1;
        currentCameraServerPid = 0;
        resetTimelapseState();
        return false;
    }
    return true;
}

void CameraProcessTask::onConnectDevice(QString deviceName, QString userName, QString password)
{
    serialize([this, deviceName, userName, password] {
        if (forceStop)
            return;
        // Stored before connecting, since both the server's command line and the requests to it
        // are built from these members.
        cameraServerUserName = userName;
        cameraServerPassword = password.isEmpty() ? cameraDefaultPassword : password;
        const bool connected = connectCameraInstance(deviceName);
        emit cameraConnected(connected, cameraServerUserName, cameraServerPassword, cameraDefaultServerPort);
        qDebug() << TAG << "connect device end";
    });
}

void CameraProcessTask::killCameraServer()
{
    qDebug() << TAG << "kill camera server";
    const QString name = QLatin1String(CAMERA_SERVER_NAME);
    const QList<qint64> pids = serverPids(name);
    if (pids.isEmpty())
        return;
    // Signal 2 is SIGINT, which asks the servers to end by themselves; killall follows only if one
    // outlives the waiting time.
    QStringList args{QStringLiteral("-s"), QStringLiteral("2")};
    for (qint64 pid : pids)
        args << QString::number(pid);
    platformRunProcess(QString::fromLatin1(TOOL_KILL), args);

    const int stopMs = timings().serverStopMs;
    // Waits in short steps to return as soon as the servers are gone. With a limit of 250 ms the
    // steps are 100, 100 and 50, so the limit is never overrun by the sleeps themselves.
    for (int waited = 0; waited < stopMs;) {
        const int step = std::min(STOP_POLL_MS, stopMs - waited);
        pause(step);
        waited += step;
        if (serverPids(name).isEmpty())
            return;
    }
    qDebug() << TAG << "clean kill";
    platformRunProcess(QString::fromLatin1(TOOL_KILLALL), {name});
    qDebug() << TAG << "clean kill end";
}

void CameraProcessTask::onCloseDevice()
{
    serialize([this] {
        // The server is stopped before the members are cleared. cameraClosed follows even if no
        // server was running, so the requester gets its answer in either case.
        killCameraServer();
        currentCameraServerPid = 0;
        cameraFrameTimeStamp = -1;
        resetTimelapseState();
        emit cameraClosed();
    });
}

void CameraProcessTask::onUpdateState()
{
    serialize([this] {
        if (forceStop || !isConnected())
            return;
        // Polled into local variables, so a failed or odd answer does not disturb the stored
        // connection. A freeze is reported only when the answer comes from the server that was
        // connected.
        qint64 timestamp = -1;
        int pid = 0;
        int state = 0;
        if (getCameraState(timestamp, pid, state) && pid == currentCameraServerPid && state == STATE_FROZEN)
            emit cameraFreezed();
    });
}

void CameraProcessTask::onSerialPortActiveState(bool active)
{
    // Queued like the other jobs, so the flag cannot change in the middle of a frame.
    serialize([this, active] { isSerialPortActive = active; });
}

// ---- Process tools ----

bool CameraProcessTask::runProcessOutput(const QString &program, const QStringList &args, QByteArray &output,
                                         const std::atomic_bool *abortFlag)
{
    PlatformToolRun run;
    run.program = program;
    run.args = args;
    // The tool runs until it ends or the task is closed.
    run.timeoutMs = std::numeric_limits<int>::max();
    const PlatformToolResult result = platformRunTool(run, abortFlag);
    // Output of a stopped run is dropped, as it may be incomplete. The return value says only that
    // the tool ended by itself, not that it succeeded.
    output = result.stopped() ? QByteArray() : result.output;
    return !result.stopped();
}

QList<qint64> CameraProcessTask::serverPids(const QString &name)
{
    QList<qint64> pids;
    QByteArray output;
    // An empty list therefore means either that no such process was found or that the tool was
    // stopped, for example because the task is closing.
    if (!runProcessOutput(QString::fromLatin1(TOOL_PIDOF), {name}, output, &forceStop))
        return pids;
    const QByteArray firstLine = output.left(output.indexOf('\n')).trimmed();
    const QList<QByteArray> parts = firstLine.split(' ');
    for (const QByteArray &part : parts) {
        bool ok = false;
        // A first line "2812 3530" gives two ids, provided both are above MIN_SERVER_PID. Empty
        // parts from repeated spaces fail the conversion and are skipped.
        const qint64 pid = part.toLongLong(&ok, 10);
        if (ok && pid > MIN_SERVER_PID)
            pids << pid;
    }
    return pids;
}

bool CameraProcessTask::isProcessPidExist(const QString &name, qint64 pid)
{
    const QList<qint64> pids = serverPids(name);
    // Without a usable process id from the start, any running server of that name is accepted.
    return pid <= 0 ? !pids.isEmpty() : pids.contains(pid);
}

// ---- HTTP ----

QNetworkAccessManager *CameraProcessTask::network()
{
    // Made on first use, so that it belongs to the thread that sends the requests, and kept for
    // later ones.
    if (!manager) {
        manager = new QNetworkAccessManager(this);
        // The credentials go to the loopback server only, never to a proxy.
        manager->setProxy(QNetworkProxy::NoProxy);
    }
    return manager;
}

CameraProcessTask::HttpResult CameraProcessTask::httpGet(const char *path, int timeoutMs, int maxBytes,
                                                         QByteArray &body, int &status)
{
    body.clear();
    status = 0;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(cameraDefaultServerPort);
    url.setPath(QLatin1String(path));
    QNetworkRequest request(url);
    const QByteArray credentials = (cameraServerUserName + QLatin1Char(':') + cameraServerPassword).toLatin1();
    request.setRawHeader("Authorization", "Basic " + credentials.toBase64());
    // Redirects are not followed, so a 3xx answer ends as HttpError. The cache is bypassed because
    // an old picture or state would pass for a current one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply *reply = network()->get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool tooLarge = false;
    auto take = [&] {
        body += reply->readAll();
        // The limit itself is already too much: a body of exactly maxBytes is refused.
        if (body.size() >= maxBytes) {
            tooLarge = true;
            loop.quit();
        }
    };
    connect(reply, &QNetworkReply::readyRead, &loop, take);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The time limit covers the whole exchange and is not restarted by arriving data.
    timer.start(timeoutMs);
    // If the reply has already finished, its signal will not come again and the loop would sit
    // until the timeout.
    if (!reply->isFinished() && !forceStop)
        loop.exec();

    HttpResult result;
    // Fetches what arrived after the last readyRead. This can still reach the limit, so tooLarge
    // is tested after it.
    if (!tooLarge && reply->isFinished())
        take();
    status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge) {
        result = HttpResult::TooLarge;
    } else if (!reply->isFinished()) {
        // Also the result when the task is closed during the wait, since the loop then ends with
        // the reply unfinished.
        result = HttpResult::TimedOut;
    } else if (reply->error() == QNetworkReply::NoError) {
        result = status >= 200 && status < 300 ? HttpResult::Ok : HttpResult::HttpError;
    } else if (status >= 300) {
        // Qt reports a status such as 404 as an error too; the status separates a server that
        // answered from a connection that failed, where it is 0.
        result = HttpResult::HttpError;
    } else {
        // The connection failed, or ended before the whole answer came.
        result = body.isEmpty() ? HttpResult::Refused : HttpResult::Cut;
    }
    // Disconnected first, because abort emits finished and the handlers refer to local variables
    // of this call.
    disconnect(reply, nullptr, &loop, nullptr);
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    return result;
}

// Returns true once a non-empty JSON object was read, and sets only the outputs whose keys it
// holds, so callers must preset them. With "pid": "812" the id is 812, while an unquoted 812 reads
// as 0 and isConnected then refuses it.
bool CameraProcessTask::getCameraState(qint64 &timestamp, int &serverPid, int &state)
{
    QByteArray body;
    int status = 0;
    const HttpResult result = httpGet(STATE_PATH, timings().stateReplyMs, MAX_STATE_BYTES, body, status);
    if (result == HttpResult::TooLarge) {
        qDebug() << TAG << "camera_state size overflow";
        return false;
    }
    if (result != HttpResult::Ok) {
        qDebug() << TAG << "camera_state request failed" << int(result) << status;
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qDebug() << TAG << "camera_state parse error" << int(error.error) << error.errorString();
        return false;
    }
    const QJsonObject obj = doc.object();
    if (obj.isEmpty()) {
        qDebug() << TAG << "camera_state obj is empty";
        return false;
    }
    // Each value is a decimal number in a string; anything else reads as 0.
    if (obj.contains(QLatin1String("timestamp")))
        timestamp = obj.value(QLatin1String("timestamp")).toString().toLongLong();
    if (obj.contains(QLatin1String("pid")))
        serverPid = obj.value(QLatin1String("pid")).toString().toInt();
    if (obj.contains(QLatin1String("state")))
        state = obj.value(QLatin1String("state")).toString().toInt();
    return true;
}

