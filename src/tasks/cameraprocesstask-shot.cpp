// The camera task's pictures: single snapshots and the time-lapse video.
//
// A time-lapse video is "temp/<task hash>.mjpg" in the application
// directory while it records and "stat/video/<task hash>.mjpg" once it is
// finished: complete JPEG images one after the other, with nothing but zero
// bytes between them. One single-shot timer takes the frames; it runs only
// while a time-lapse records.

#include "cameraprocesstask.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/utility.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

const char *const TAG = "[CameraProcessTask]";

// A JPEG image ends with this marker; one that does not was cut short
// (the decoder would fill the missing part with grey).
bool hasImageEnd(const QByteArray &picture)
{
    // Trailing zero, CR and LF bytes are stepped over first, so a picture ending FF D9 0D 0A still
    // counts as whole.
    int end = picture.size();
    while (end > 0 && (picture.at(end - 1) == '\0' || picture.at(end - 1) == '\r' || picture.at(end - 1) == '\n'))
        --end;
    return end >= 2 && uchar(picture.at(end - 2)) == 0xFF && uchar(picture.at(end - 1)) == 0xD9;
}

// Zero bytes that pad a video of this length (the length modulo 8).
QByteArray zeroFill(qint64 length)
{
    return QByteArray(int(length % 8), '\0');
}

} // namespace

// ---- Snapshots ----

bool CameraProcessTask::getCameraSnapshot(TaskShotState &state, QImage &img, const QString &prefix)
{
    // Cleared first, so that every early return hands back a null image and no picture from an
    // earlier call.
    img = QImage();
    QByteArray body;
    int status = 0;
    // httpGet waits in a nested event loop, so other slots of this object can be called meanwhile.
    // That is why the callers here run inside serialize.
    const HttpResult result = httpGet(TAKESHOT_PATH, timings().shotReplyMs, MAX_SHOT_BYTES, body, status);
    switch (result) {
    case HttpResult::Refused:
    case HttpResult::HttpError:
        state = SHOT_WGET_ERROR;
        return false;
    // A timeout without a single byte is reported as a missing file, one with part of a picture as
    // an invalid file.
    case HttpResult::TimedOut:
        if (body.isEmpty()) {
            qDebug() << TAG << prefix << "file is not exist";
            state = SHOT_FILE_NOTEXIST;
            return false;
        }
        state = SHOT_FILE_INVALID;
        return false;
    case HttpResult::TooLarge:
    case HttpResult::Cut:
        state = SHOT_FILE_INVALID;
        return false;
    case HttpResult::Ok:
        break;
    }
    // The end marker is tested before decoding because the decoder would accept a cut picture. The
    // image is cleared again on failure, as a decoding attempt may have touched it.
    if (body.isEmpty() || !hasImageEnd(body) || !img.loadFromData(body, "JPG")) {
        img = QImage();
        state = SHOT_FILE_INVALID;
        return false;
    }
    // A picture of another size than the configured one still returns true, with the image filled
    // in and SHOT_FILE_RESERROR as the state. Callers that need the exact size must look at the
    // state, as doTimelapseFrame does.
    state = img.width() == cameraDefaultResX && img.height() == cameraDefaultResY ? SHOT_OK : SHOT_FILE_RESERROR;
    return true;
}

void CameraProcessTask::onGetSnapshot()
{
    serialize([this] {
        if (forceStop)
            return;
        // Without a connection the requester still gets its answer, a null image; only a closing
        // task stays silent.
        if (!isConnected()) {
            emit cameraShotFinished(SHOT_SERVER_NOTFOUND, QImage());
            return;
        }
        TaskShotState state = SHOT_NONE;
        QImage img;
        getCameraSnapshot(state, img, QStringLiteral("camera_shot"));
        emit cameraShotFinished(state, img);
    });
}

// ---- Time-lapse ----

QString CameraProcessTask::timelapseFile(const QString &taskHash) const
{
    return applicationFile(APP_TEMP_DIR, taskHash + QStringLiteral(".mjpg"));
}

// Ends the recording but leaves the last* members alone, so a paused time-lapse can still be
// stopped or finished by its hash. The timer is tested because it exists only once processLoop has
// run.
void CameraProcessTask::resetTimelapseState()
{
    currentTimelapseTaskHash.clear();
    currentTimelapseIntervalInSeconds = MIN_TIMELAPSE_INTERVAL_S;
    if (timelapseTimer)
        timelapseTimer->stop();
}

void CameraProcessTask::resetLastTimelapseState()
{
    lastTimelapseTaskHash.clear();
    lastTimelapseIntervalInSeconds = MIN_TIMELAPSE_INTERVAL_S;
}

void CameraProcessTask::onStartTimelapse(QString taskHash, int interval, bool isNew)
{
    // The arguments are captured by value, since the job may wait in the queue until after this
    // call has returned.
    serialize([this, taskHash, interval, isNew] { doStartTimelapse(taskHash, interval, isNew); });
}

void CameraProcessTask::doStartTimelapse(const QString &taskHash, int interval, bool isNew)
{
    qDebug() << TAG << "start timelapse" << taskHash << interval << isNew << bool(forceStop);
    if (forceStop || taskHash.isEmpty())
        return;
    // The hash becomes part of a file name, so one holding a slash or a dot is refused before any
    // path is built from it.
    if (!isValidTaskHash(taskHash)) {
        qDebug() << TAG << "task hash refused, no time-lapse file for it";
        return;
    }
    if (isConnected()) {
        currentTimelapseTaskHash = taskHash;
        currentTimelapseIntervalInSeconds = std::max(interval, int(MIN_TIMELAPSE_INTERVAL_S));
        // This second copy outlives a pause, which clears only the current* members.
        lastTimelapseTaskHash = currentTimelapseTaskHash;
        lastTimelapseIntervalInSeconds = currentTimelapseIntervalInSeconds;
        isSerialPortActive = true;
        // Only a new recording deletes old videos and starts with an empty file. With isNew false
        // the existing file is left as it is and appendFrame continues at its end, which is how a
        // paused recording resumes.
        if (isNew) {
            // The videos of every task, not only this one's.
            const QDir temp(applicationFolder(APP_TEMP_DIR));
            const QFileInfoList files = temp.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
            for (const QFileInfo &info : files) {
                if (info.suffix().compare(QLatin1String("mjpg"), Qt::CaseInsensitive) == 0)
                    QFile::remove(info.filePath());
            }
            QFile video(timelapseFile(taskHash));
            if (!video.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qDebug() << TAG << "start camera_mjpg error" << int(video.error()) << video.errorString();
        }
        // The first frame now; it arms the timer for the next.
        doTimelapseFrame();
    }
    qDebug() << TAG << "start timelapse end";
}

void CameraProcessTask::onTimerUpdateTimelapse()
{
    serialize([this] { doTimelapseFrame(); });
}

void CameraProcessTask::doTimelapseFrame()
{
    // These returns leave the timer unarmed, so the chain of frames ends here until
    // doStartTimelapse begins it again. An inactive serial port, by contrast, only skips the
    // picture and keeps the timer going.
    if (forceStop || currentTimelapseTaskHash.isEmpty() || !isConnected())
        return;
    if (isSerialPortActive) {
        TaskShotState state = SHOT_NONE;
        QImage img;
        getCameraSnapshot(state, img, QStringLiteral("camera_mjpg"));
        // The task may have been closed while the snapshot waited for its reply, so the flag is
        // read again before anything is written.
        if (forceStop)
            return;
        if (state == SHOT_OK && !img.isNull()) {
            // The decoded image is encoded again, so the video holds Qt's JPEG output and not the
            // bytes the server sent.
            QByteArray frame;
            QBuffer buffer(&frame);
            if (!buffer.open(QIODevice::WriteOnly))
                qDebug() << TAG << "buffer open error" << buffer.errorString();
            else if (!img.save(&buffer, "JPG"))
                qDebug() << TAG << "buffer write error" << buffer.errorString();
            else
                appendFrame(frame);
        }
    }
    // The product is formed in 64 bits and capped, because the timer takes an int: at 1000 ms per
    // second, 3,000,000 s would be 3,000,000,000 ms, above INT_MAX (2,147,483,647).
    const int seconds = std::max(currentTimelapseIntervalInSeconds, int(MIN_TIMELAPSE_INTERVAL_S));
    timelapseTimer->start(int(std::min<qint64>(qint64(seconds) * timings().msPerSecond, INT_MAX)));
}

bool CameraProcessTask::appendFrame(const QByteArray &frame)
{
    QFile video(timelapseFile(currentTimelapseTaskHash));
    if (!video.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug() << TAG << "write camera_mjpg error" << int(video.error()) << video.errorString();
        return false;
    }
    // Read before anything is written: both zero runs are worked out from this length, the second
    // one also counting the first run and the frame.
    const qint64 before = video.size();
    const QByteArray lead = zeroFill(before);
    const QByteArray trail = zeroFill(before + lead.size() + frame.size());
    // The chain stops at the first short write, so later parts are not written after a failed one.
    // The flush brings buffered write errors to light while the result can still count them.
    const bool ok = video.write(lead) == lead.size() && video.write(frame) == frame.size()
                    && video.write(trail) == trail.size() && video.flush();
    video.close();
    SetGlobalFileSync();
    if (!ok)
        qDebug() << TAG << "write camera_mjpg error" << int(video.error()) << video.errorString();
    return ok;
}

void CameraProcessTask::onPauseTimelapse(QString taskHash)
{
    serialize([this, taskHash] {
        qDebug() << TAG << "pause timelapse" << taskHash;
        if (forceStop)
            return;
        // A hash other than the running one changes nothing, so a late pause for an earlier task
        // cannot halt the current recording.
        if (taskHash == currentTimelapseTaskHash)
            resetTimelapseState();
        qDebug() << TAG << "pause timelapse end";
    });
}

void CameraProcessTask::onStopTimelapse(QString taskHash)
{
    serialize([this, taskHash] { doStopTimelapse(taskHash, false); });
}

void CameraProcessTask::onFinishTimelapse(QString taskHash)
{
    serialize([this, taskHash] { doStopTimelapse(taskHash, true); });
}

void CameraProcessTask::doStopTimelapse(const QString &taskHash, bool keepVideo)
{
    const char *what = keepVideo ? "finish timelapse" : "stop timelapse";
    qDebug() << TAG << what << taskHash;
    // Recording or paused: the last time-lapse started names both.
    if (forceStop || (currentTimelapseTaskHash.isEmpty() && lastTimelapseTaskHash.isEmpty()))
        return;
    if (!isValidTaskHash(taskHash)) {
        qDebug() << TAG << "task hash refused, no time-lapse file for it";
        return;
    }
    if (taskHash == currentTimelapseTaskHash || taskHash == lastTimelapseTaskHash) {
        // The state is cleared before the file is touched: with the timer stopped and the hash
        // empty, no further frame can recreate the file after it is moved or removed.
        resetTimelapseState();
        resetLastTimelapseState();
        const QString video = timelapseFile(taskHash);
        if (QFile::exists(video)) {
            if (keepVideo)
                Utility::MoveFile(video, applicationFile(APP_VIDEO_STAT_DIR, taskHash + QStringLiteral(".mjpg")));
            else
                QFile::remove(video);
        }
    }
    qDebug() << TAG << (keepVideo ? "finish timelapse end" : "stop timelapse end");
}
