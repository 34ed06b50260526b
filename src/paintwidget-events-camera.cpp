// Camera and time-lapse events: the remote camera queries, the camera
// task's five results (the task is not started in this version, so the
// camera stays in its start state), and the time-lapse player's step.
//
// The camera server's password travels only in a connected CameraInfo
// answer; no line of this file logs it.

#include "paintwidget-camera.h"

#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace {

// The static is created on first use and returned by reference, so the setter and
// scheduleVideoStep work on the same hook. There is one for the whole process, not one per widget.
std::function<void(int)> &videoStepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

// ---- Helpers ----

void PaintWidget::CameraEvents::scheduleVideoStep(PaintWidget &s, int ms)
{
    // A set hook takes the place of the timer: it receives the delay, and no step is queued here.
    // Whoever sets it has to call onVideoNextFrame for the player to move on.
    if (videoStepHook()) {
        videoStepHook()(ms);
        return;
    }
    // Runs a single step. The widget is the context object, so Qt drops the call if the widget is
    // destroyed before the time is up.
    QTimer::singleShot(ms, &s, &PaintWidget::onVideoNextFrame);
}

void PaintWidget::CameraEvents::setVideoStepHook(std::function<void(int ms)> hook)
{
    // Passing an empty function brings the timer back, since scheduleVideoStep tests the hook
    // before calling it.
    videoStepHook() = std::move(hook);
}

QString PaintWidget::CameraEvents::connectedText(const PaintWidget &s, bool atTaskStart)
{
    const bool japanese = globalLanguage == LANG_JAPANESE;
    if (s.build() == UiBuild::Portrait)
        return japanese ? s.cameraConnectedStaticTextTwoLine : s.cameraConnectedStaticTextOneLine;
    // Japanese always takes the three-line text on the default build. Spanish takes it only when
    // the task reports a camera at its start; after a later connect it gets two lines.
    const bool threeLines = japanese || (atTaskStart && globalLanguage == LANG_SPANISH);
    return threeLines ? s.cameraConnectedStaticTextThirdLine : s.cameraConnectedStaticTextTwoLine;
}

QString PaintWidget::CameraEvents::shotText(const PaintWidget &s, TaskShotState state)
{
    const bool portrait = s.build() == UiBuild::Portrait;
    const QString takeFailed = PaintWidget::tr("State: Take failed,") + QLatin1Char('\n');
    // SHOT_NONE is no failure and falls back to the connected text. On the default build the two
    // messages joined to takeFailed break after the comma.
    switch (state) {
    case SHOT_NONE:
        return connectedText(s, false);
    case SHOT_OK:
        return PaintWidget::tr("State: Take ok");
    case SHOT_SERVER_NOTFOUND:
        return portrait ? PaintWidget::tr("State: Take failed, camera server is not found")
                        : takeFailed + PaintWidget::tr("camera server is not found");
    case SHOT_WGET_ERROR:
        return PaintWidget::tr("State: Take failed, photo fetch error");
    case SHOT_FILE_NOTEXIST:
        return PaintWidget::tr("State: Take failed, photo not exist");
    case SHOT_FILE_INVALID:
        return PaintWidget::tr("State: Take failed, photo invalid");
    case SHOT_FILE_OCCUPY:
        return PaintWidget::tr("State: Take failed, photo is not readable");
    case SHOT_FILE_RESERROR:
        return portrait ? PaintWidget::tr("State: Take failed, photo resolution mismatch")
                        : takeFailed + PaintWidget::tr("photo resolution mismatch");
    }
    // Reached by a state with no case above. The caller takes the empty string as "keep the
    // present text".
    return QString();
}

QString PaintWidget::CameraEvents::resolutionMismatchText(const PaintWidget &s)
{
    if (s.build() == UiBuild::Portrait)
        return PaintWidget::tr("State: Take failed, file resolution mismatch");
    return PaintWidget::tr("State: Take failed,") + QLatin1Char('\n') + PaintWidget::tr("file resolution mismatch");
}

QString PaintWidget::CameraEvents::frozenText(const PaintWidget &s)
{
    if (s.build() == UiBuild::Portrait)
        return PaintWidget::tr("State: Freezing, please press disconnect button and replug the camera.");
    const QString head = PaintWidget::tr("State: Freezing,") + QLatin1Char('\n');
    // On the default build these three languages spread the message over three lines, the others
    // over two.
    if (globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH)
        return head + PaintWidget::tr("Please press disconnect button") + QLatin1Char('\n')
               + PaintWidget::tr("and replug the camera.");
    return head + PaintWidget::tr("Please press disconnect button and replug the camera.");
}

void PaintWidget::CameraEvents::showDeviceList(PaintWidget &s)
{
    showCameraButtons(s, false);
    // With the path cleared, getCurrentCameraInfo reports the camera as disconnected or not found.
    // The page goes back to the first because the new list may be shorter, and the view is updated
    // last, once path, page and list agree.
    s.cameraReadyToConnectPath.clear();
    s.cameraListPageIndex = 0;
    s.cameraPathList = Utility::GetAvaliableCameraDevices();
    s.updateCameraListView();
}

void PaintWidget::CameraEvents::showCameraButtons(PaintWidget &s, bool visible)
{
    s.buttonCameraDisconnect.setVisible(visible);
    s.buttonCameraShot.setVisible(visible);
}

// Shared by connecting, closing and taking a shot, which all end the same wait: the timer stops
// and the bar returns to empty for the next one.
void PaintWidget::CameraEvents::stopProgress(PaintWidget &s)
{
    s.cameraConnectTimer.stop();
    s.cameraConnectProgressBar.setValue(0);
}

void PaintWidget::getCurrentCameraInfo(CameraInfo &info)
{
    // The order of the tests matters: nothing else counts until the task is initialized, then a
    // connection is considered, and only without one the device list. A connected camera that is
    // closing still gives its name, but no user name, password or stream paths.
    if (!isCameraTaskInitialized) {
        info.currentCameraState = CAMERA_STATE_INITING;
    } else if (isCameraConnected) {
        if (!isCameraClosingState) {
            info.currentCameraState = CAMERA_STATE_CONNECTED;
            info.currentCameraUserName = currentCameraUserName;
            info.currentCameraPassword = currentCameraPassword;
            info.currentCameraAPI = QStringLiteral("api/v1/camera/stream");
            info.currentCameraAuthAPI = QStringLiteral("api/v1/camera/auth_stream");
            info.currentCameraTakeShotAPI = QStringLiteral("api/v1/camera/takeshot");
        } else {
            info.currentCameraState = CAMERA_STATE_CLOSING;
        }
        info.currentCameraName = cameraReadyToConnectPath;
    } else if (cameraPathList.isEmpty()) {
        // Judged by the list the page holds, filled by showDeviceList, not by the scan further
        // down.
        info.currentCameraState = CAMERA_STATE_NOTFOUND;
    } else if (!cameraReadyToConnectPath.isEmpty()) {
        // A chosen device is either being connected or idle; isCameraConnectingState tells which,
        // and the name is given in both cases.
        info.currentCameraState = isCameraConnectingState ? CAMERA_STATE_CONNECTING : CAMERA_STATE_DISCONNECTED;
        info.currentCameraName = cameraReadyToConnectPath;
    } else {
        info.currentCameraState = CAMERA_STATE_DISCONNECTED;
    }
    // The port and the device paths go into the answer whatever the state. The devices are looked
    // up anew for each query.
    info.currentCameraServerPort = currentCameraServerPort;
    for (const QString &path : Utility::GetAvaliableCameraDevices())
        info.addNewCameraPath(path);
}

// ---- Remote queries ----

void PaintWidget::on_request_camerainfo(qintptr socketDescriptor, qint64 remoteDescriptor)
{
    qDebug() << "[PaintMain]" << "ui, on request camera info";
    CameraInfo info;
    getCurrentCameraInfo(info);
    // Handed back unchanged with the answer, as is the socket descriptor, so that the reply can be
    // matched to its request.
    info.descriptor = remoteDescriptor;
    emit response_camerainfo(socketDescriptor, info);
}

void PaintWidget::on_request_camerastate(qintptr socketDescriptor, qint64 remoteDescriptor)
{
    qDebug() << "[PaintMain]" << "ui, on request camera state";
    // The state query gets the same full answer through the same signal as the information query.
    CameraInfo info;
    getCurrentCameraInfo(info);
    info.descriptor = remoteDescriptor;
    emit response_camerainfo(socketDescriptor, info);
}

// ---- The camera task's results ----

void PaintWidget::onCameraTaskInitialized(bool connected, QString deviceName, QString userName, QString password)
{
    // Ends the initializing state that getCurrentCameraInfo reports until this result arrives.
    isCameraTaskInitialized = true;
    isCameraConnected = connected;
    isCameraConnectingState = false;
    isCameraClosingState = false;
    isCameraTakeShotState = false;
    isCameraTakeOk = false;
    cameraStateText.clear();
    if (connected) {
        // The task may start with a camera already connected, so the device name comes from the
        // task here, while onCameraConnected relies on the path chosen earlier. No port is passed,
        // and the stored one stays.
        cameraReadyToConnectPath = deviceName;
        currentCameraUserName = userName;
        currentCameraPassword = password;
        cameraStateText = CameraEvents::connectedText(*this, true);
        CameraEvents::showCameraButtons(*this, true);
    } else {
        CameraEvents::showDeviceList(*this);
    }
    update();
}

void PaintWidget::onCameraConnected(bool flag, QString userName, QString password, int port)
{
    // Success and failure both end the pending operation, so the connecting, closing and shot
    // flags are cleared before the outcome is looked at.
    isCameraConnected = flag;
    isCameraConnectingState = false;
    isCameraClosingState = false;
    isCameraTakeShotState = false;
    isCameraTakeOk = false;
    cameraStateText.clear();
    CameraEvents::stopProgress(*this);
    if (flag) {
        currentCameraUserName = userName;
        currentCameraPassword = password;
        currentCameraServerPort = port;
        cameraStateText = CameraEvents::connectedText(*this, false);
        // The device is remembered only after a successful connect and only if a path was chosen,
        // so an empty path never replaces the saved one. The lock covers both the change and the
        // writing of the file, and ends with this block.
        if (!cameraReadyToConnectPath.isEmpty()) {
            QMutexLocker lock(&configMutex());
            globalCfg.cameraDevicePath = cameraReadyToConnectPath;
            globalCfg.saveFile();
        }
        CameraEvents::showCameraButtons(*this, true);
    } else {
        // A failed connect drops the chosen path and returns to a freshly read device list.
        CameraEvents::showDeviceList(*this);
    }
    qDebug() << "[PaintMain]" << "camera connected" << userName << port;
    update();
}

void PaintWidget::onCameraClosed()
{
    // Leaves the page as a failed connect does: flags cleared, progress reset, device list shown
    // again.
    isCameraConnected = false;
    isCameraConnectingState = false;
    isCameraClosingState = false;
    isCameraTakeShotState = false;
    isCameraTakeOk = false;
    cameraStateText.clear();
    CameraEvents::stopProgress(*this);
    CameraEvents::showDeviceList(*this);
    update();
}

void PaintWidget::onCameraShotFinished(TaskShotState state, QImage img)
{
    isCameraTakeShotState = false;
    CameraEvents::stopProgress(*this);
    CameraEvents::showCameraButtons(*this, true);
    const QString text = CameraEvents::shotText(*this, state);
    if (!text.isEmpty())
        cameraStateText = text;
    // Cleared before the check so that an earlier good shot does not count for this one.
    isCameraTakeOk = false;
    if (state == SHOT_OK) {
        // A shot reported as good must also have exactly the expected size. Otherwise the "Take
        // ok" text set above is replaced by the mismatch text and the earlier picture stays.
        if (img.width() == cameraDefaultResX && img.height() == cameraDefaultResY) {
            isCameraTakeOk = true;
            const QSize label = cameraShotImg.getSize();
            // Scaled to fit the label with its proportions kept: 1280 x 720 in a label of 400 x
            // 300 becomes 400 x 225.
            cameraShotImg.setImage(
                QPixmap::fromImage(img).scaled(label, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        } else {
            cameraStateText = CameraEvents::resolutionMismatchText(*this);
        }
    }
    update();
}

void PaintWidget::onCameraFreezed()
{
    // Only the text changes. The connection flags and the buttons stay, so the disconnect button
    // the message speaks of is not hidden here.
    cameraStateText = CameraEvents::frozenText(*this);
    update();
}

// ---- The time-lapse player ----

void PaintWidget::onVideoNextFrame()
{
    // While paused the step keeps calling itself at the polling interval without reading a frame,
    // so setting videoState back to VIDEO_PLAY is enough to resume.
    if (videoState == VIDEO_PAUSED) {
        CameraEvents::scheduleVideoStep(*this, CameraEvents::PAUSED_POLL_MS);
        return;
    }
    // In any other state, or with the file closed, no further step is scheduled and the chain ends
    // here.
    if (videoState != VIDEO_PLAY || !videoParser.isFileOpen())
        return;
    // A file cut short, a frame too large or none at the end: the last good
    // frame stays and the player stays as it is.
    if (videoParser.fetchNextFrame() != MJPEGParser::FETCH_OK)
        return;
    imageTimelapsePreview = videoParser.getFrame();
    // The next step is scheduled only while frames remain, so playback runs as a chain of single
    // steps.
    if (videoParser.isFileOpen() && !videoParser.isFileEnd()) {
        CameraEvents::scheduleVideoStep(*this, CameraEvents::PLAY_STEP_MS);
        update();
        return;
    }
    // The video has ended.
    buttonTimelapsePlay.setText(tr("Play"));
    // The last frame stays in the preview while both buttons and the state return to idle; no step
    // is scheduled, so playing again needs a new start.
    buttonTimelapsePlay.setEnabled(true);
    buttonTimelapseExport.setEnabled(true);
    videoState = VIDEO_NONE;
    update();
}
