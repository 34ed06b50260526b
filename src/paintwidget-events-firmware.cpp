// Firmware parameter and flashing events.
// Stubs until the topic is built: the slots change nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::onFirmwareStepPerUnitUpdated(float, float, float, float)
{
}

void PaintWidget::onGCodeCommandTaskSendCompleted(float, float, float, float)
{
}

void PaintWidget::onFirmwarePIDUpdated(int, float, float, float)
{
}

void PaintWidget::onInvalidExtruderFounded()
{
}

void PaintWidget::onFirmwareAutoTuneStarted()
{
}

void PaintWidget::onFirmwarePIDAutoTuneBiasUpdated(float, float, float, float)
{
}

void PaintWidget::onFirmwarePIDAutoTunePIDValueUpdated(float, float, float, float, float)
{
}

void PaintWidget::onFirmwareAutoTuneFinished(bool, QString)
{
}

void PaintWidget::onFirmwareExtruderCount(int)
{
}

void PaintWidget::onFirmwareAccelerationUpdated(float, float, float, float)
{
}

void PaintWidget::onFirmwareJerkUpdated(float, float, float)
{
}

void PaintWidget::onFirmwareUpdateProgress(int)
{
}

void PaintWidget::onFirmwareUpdateResult(bool, QString)
{
}
