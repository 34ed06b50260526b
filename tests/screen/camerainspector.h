#ifndef KWQ_CAMERAINSPECTOR_H
#define KWQ_CAMERAINSPECTOR_H

// Test access to the camera and the time-lapse viewer. The one list of what
// tests, scenes and benchmarks may read, set and run there: PaintWidget names
// this struct a friend, and moving one of these members touches this file
// only. Each accessor hands out the member itself.

#include "paintwidget-camera.h"
#include "paintwidget.h"

struct CameraInspector
{
    explicit CameraInspector(PaintWidget &screen) : s(screen) {}

    // ---- Print-tab lists ----
    bool &showSummaryTaskTimelapse() { return s.showSummaryTaskTimelapse; }

    // ---- Camera and time-lapse ----
    QPixmap &imageTimelapsePreview() { return s.imageTimelapsePreview; }
    QFileInfo &selectTimelapseInfo() { return s.selectTimelapseInfo; }
    MJPEGParser &videoParser() { return s.videoParser; }
    VIDEO_PLAY_STATE &videoState() { return s.videoState; }
    bool &isCameraTaskInitialized() { return s.isCameraTaskInitialized; }
    bool &isCameraConnected() { return s.isCameraConnected; }
    bool &isCameraConnectingState() { return s.isCameraConnectingState; }
    bool &isCameraClosingState() { return s.isCameraClosingState; }
    bool &isCameraTakeShotState() { return s.isCameraTakeShotState; }
    bool &isCameraTakeOk() { return s.isCameraTakeOk; }
    int &cameraListPageIndex() { return s.cameraListPageIndex; }
    QString &cameraReadyToConnectPath() { return s.cameraReadyToConnectPath; }
    QStringList &cameraPathList() { return s.cameraPathList; }
    QString &cameraStateText() { return s.cameraStateText; }
    QString &currentCameraUserName() { return s.currentCameraUserName; }
    QString &currentCameraPassword() { return s.currentCameraPassword; }
    int &currentCameraServerPort() { return s.currentCameraServerPort; }

    // ---- components (the time-lapse viewer) ----
    QList<ImageButton> &buttonTimelapseVideos() { return s.buttonTimelapseVideos; }
    ImageButton &buttonTimelapsePlay() { return s.buttonTimelapsePlay; }
    ImageButton &buttonTimelapseExport() { return s.buttonTimelapseExport; }
    ImageButton &buttonTimelapseCancel() { return s.buttonTimelapseCancel; }

    // ---- components (the camera list) ----
    ImageButton &buttonCameraDisconnect() { return s.buttonCameraDisconnect; }
    QList<ImageButton> &buttonCameraItems() { return s.buttonCameraItems; }
    ImageButton &buttonCameraShot() { return s.buttonCameraShot; }
    CircleProgressBar &cameraConnectProgressBar() { return s.cameraConnectProgressBar; }
    ImageLabel &cameraShotImg() { return s.cameraShotImg; }
    QList<TextLabel> &labelCameraItems() { return s.labelCameraItems; }

    // ---- steps the tests run directly ----
    bool pressTimelapseViewer(const QPoint &point) { return s.pressTimelapseViewer(point); }
    TouchEnd releaseTimelapseViewer(const QPoint &point) { return s.releaseTimelapseViewer(point); }
    void updateCameraListView() { s.updateCameraListView(); }

    // ---- the time-lapse player's steps (paintwidget-camera.h) ----
    // While set, a step of the player goes to the hook instead of a timer.
    static void setVideoStepHook(std::function<void(int ms)> hook)
    {
        PaintWidget::CameraEvents::setVideoStepHook(std::move(hook));
    }

private:
    PaintWidget &s;
};

#endif // KWQ_CAMERAINSPECTOR_H
