// Camera and time-lapse events (the camera task is not started in this
// version; its slots remain).
// Stubs until the topic is built: the slots change nothing and answer nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::on_request_camerainfo(qintptr, qint64)
{
}

void PaintWidget::on_request_camerastate(qintptr, qint64)
{
}

void PaintWidget::onCameraTaskInitialized(bool, QString, QString, QString)
{
}

void PaintWidget::onCameraConnected(bool, QString, QString, int)
{
}

void PaintWidget::onCameraClosed()
{
}

void PaintWidget::onCameraShotFinished(TaskShotState, QImage)
{
}

void PaintWidget::onCameraFreezed()
{
}

void PaintWidget::onVideoNextFrame()
{
}

// ---- Helpers ----

void PaintWidget::getCurrentCameraInfo(CameraInfo &)
{
}

void PaintWidget::updateCameraListView()
{
}
