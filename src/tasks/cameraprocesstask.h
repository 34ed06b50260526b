#ifndef CAMERAPROCESSTASK_H
#define CAMERAPROCESSTASK_H

// The camera task: drives the outside camera server program for one USB
// camera on a thread of its own. It starts the server with a fixed
// resolution, frame rate, port and credentials and proves that it answers,
// polls its state, stops it, takes single snapshots and records time-lapse
// videos of prints (one JPEG frame per interval, appended to a Motion-JPEG
// file named after the print's task hash).
//
// The server is known by its program ("KWQCameraServer" in the application
// directory), its process name and two HTTP requests on 127.0.0.1, which
// the task makes itself with HTTP Basic authorisation. The password never
// appears in a log line or in any program's arguments but the server's own.
//
// Requests are served one at a time in arrival order: a request that comes
// in while another waits for the server is queued behind it.
//
// Files: cameraprocesstask.cpp (start, connect, stop, processes, HTTP),
// cameraprocesstask-shot.cpp (snapshots and the time-lapse).

#include "tasks/taskshotstate.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

class QNetworkAccessManager;
class QTimer;

// Snapshot results (TaskShotState): SHOT_OK for a decoded picture of the
// server's size, SHOT_FILE_RESERROR for one of another size,
// SHOT_SERVER_NOTFOUND when not connected, SHOT_WGET_ERROR for a refused
// request or an HTTP error, SHOT_FILE_NOTEXIST when nothing arrived in time,
// SHOT_FILE_INVALID for an empty, cut or undecodable picture.
// SHOT_FILE_OCCUPY no longer arises: pictures are not kept in files.

class CameraProcessTask : public QThread
{
    Q_OBJECT

public:
    // The server's program name, in the application directory, and the
    // process name the process tools see.
    static constexpr const char *CAMERA_SERVER_NAME = "KWQCameraServer";
    // The server's requests.
    static constexpr const char *STATE_PATH = "/api/v1/camera/state";
    static constexpr const char *TAKESHOT_PATH = "/api/v1/camera/takeshot";
    // A state reply of this size or more is refused.
    static constexpr int MAX_STATE_BYTES = 1048576;
    // A snapshot of this size or more is refused.
    static constexpr int MAX_SHOT_BYTES = 8388608;
    // The server's state that means a frozen stream.
    static constexpr int STATE_FROZEN = 2;
    // Process ids up to this are not taken from the process tools' output.
    static constexpr int MIN_SERVER_PID = 10;
    // Time-lapse intervals are never shorter than this many seconds.
    static constexpr int MIN_TIMELAPSE_INTERVAL_S = 600;
    // A task hash names a file only when it is 1 to this many characters of
    // [0-9A-Za-z_-].
    static constexpr int MAX_TASK_HASH_LENGTH = 64;

    // The waits for the server.
    struct Timings
    {
        int serverStartMs = 3000; // a started server must still run after this
        int stateReplyMs = 3000;  // the whole state reply
        int serverStopMs = 5000;  // SIGINT, then killall when it still runs
        int shotReplyMs = 5000;   // the whole snapshot
        int msPerSecond = 1000;   // the time-lapse interval's second
    };

    CameraProcessTask(QString userName, QString password, QObject *parent = nullptr);
    ~CameraProcessTask() override;

    // Ask the task to stop; safe from any thread. Only the first call acts.
    void Close();

    // Tests shorten the waits; a default Timings restores them.
    static void setTimings(const Timings &timings);
    static Timings timings();
    // True when the text may name a time-lapse file.
    static bool isValidTaskHash(const QString &taskHash);

signals:
    void taskFinished();
    void cameraTaskInitialized(bool connected, QString deviceName, QString userName, QString password);
    void cameraConnected(bool flag, QString userName, QString password, int port);
    void cameraClosed();
    void cameraShotFinished(TaskShotState state, QImage img);
    void cameraFreezed();

public slots:
    void onClose();
    void processLoop();
    void onConnectDevice(QString deviceName, QString userName, QString password);
    void onCloseDevice();
    void onGetSnapshot();
    void onUpdateState();
    void onStartTimelapse(QString taskHash, int interval, bool isNew);
    void onStopTimelapse(QString taskHash);
    void onFinishTimelapse(QString taskHash);
    void onPauseTimelapse(QString taskHash);
    void onTimerUpdateTimelapse();
    void onSerialPortActiveState(bool active);

private:
    friend struct CameraInspector; // test access to the connection and time-lapse state

    // How an HTTP request to the server ended.
    enum class HttpResult { Ok, Refused, HttpError, TimedOut, TooLarge, Cut };

    // ---- cameraprocesstask.cpp ----
    // Run job now, or after the job that is running when it waits for the
    // server; jobs run one at a time in arrival order.
    void serialize(std::function<void()> job);
    bool isConnected() const;
    // Start the server for a device and prove that it answers.
    bool connectCameraInstance(QString device);
    // SIGINT to every server process, then killall when one still runs.
    void killCameraServer();
    // Read the server's state; outputs for which no value came keep theirs.
    bool getCameraState(qint64 &timestamp, int &serverPid, int &state);
    // True when a process of that name runs (pid 0 or below: any), as the
    // process tools report it.
    bool isProcessPidExist(const QString &name, qint64 pid);
    // The process ids above MIN_SERVER_PID that the process tool reports.
    QList<qint64> serverPids(const QString &name);
    // Run a process tool (device path) to its end through the seam's
    // bounded tool run; false when Close stopped it.
    bool runProcessOutput(const QString &program, const QStringList &args, QByteArray &output,
                          const std::atomic_bool *abortFlag);
    // GET one of the server's paths with the Basic header, within timeoutMs
    // and below maxBytes; body receives what arrived.
    HttpResult httpGet(const char *path, int timeoutMs, int maxBytes, QByteArray &body, int &status);
    QNetworkAccessManager *network();
    // Block this thread for ms (no events are served meanwhile).
    static void pause(int ms);

    // ---- cameraprocesstask-shot.cpp ----
    // Fetch one picture; true when it decoded (SHOT_OK, SHOT_FILE_RESERROR).
    bool getCameraSnapshot(TaskShotState &state, QImage &img, const QString &prefix);
    void doStartTimelapse(const QString &taskHash, int interval, bool isNew);
    void doStopTimelapse(const QString &taskHash, bool keepVideo);
    void doTimelapseFrame();
    // Append one encoded frame with the zero fill around it.
    bool appendFrame(const QByteArray &frame);
    // Stop the running time-lapse (its timer with it); the last-started
    // pair stays.
    void resetTimelapseState();
    void resetLastTimelapseState();
    QString timelapseFile(const QString &taskHash) const;

    std::atomic_bool forceStop{false};
    // ---- the server
    QString currentCameraPath;
    QString cameraServerUserName;
    QString cameraServerPassword;
    int currentCameraServerPid = 0;
    qint64 cameraFrameTimeStamp = -1;
    // ---- the time-lapse
    QString currentTimelapseTaskHash;
    int currentTimelapseIntervalInSeconds = MIN_TIMELAPSE_INTERVAL_S;
    QString lastTimelapseTaskHash;
    int lastTimelapseIntervalInSeconds = MIN_TIMELAPSE_INTERVAL_S;
    bool isSerialPortActive = true;
    QTimer *timelapseTimer = nullptr;
    // ---- requests waiting behind the running one; HTTP
    QList<std::function<void()>> pendingJobs;
    bool jobRunning = false;
    QNetworkAccessManager *manager = nullptr;
};

#endif // CAMERAPROCESSTASK_H
