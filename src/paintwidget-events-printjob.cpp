// Print job events: the printer link's connection, print start, pause,
// resume, stop and completion, its status records, the firmware version,
// battery readings and the cleared print history.
// Stubs until the area is built: a page draws nothing, a press marks nothing slots change nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::onSerialPortConnected()
{
}

void PaintWidget::onPrintFileLoad(bool, GCodeStat, int)
{
}

void PaintWidget::onPrintStartCompleted()
{
}

void PaintWidget::onPrintMoveStarted(bool)
{
}

void PaintWidget::onPrintPauseCompleted(qint64, int, int, double, double, double, double)
{
}

void PaintWidget::onPauseFromGCodeState(qint64, int, int, double, double, double, double)
{
}

void PaintWidget::onPrintResumeCompleted()
{
}

void PaintWidget::onPrintStopCompleted(qint64, int, int, double, double, double, double)
{
}

void PaintWidget::onPrintCompleted(bool, qint64, int, double, double, double, double)
{
}

void PaintWidget::onInfoUpdated(SerialRuningInfo)
{
}

void PaintWidget::onVersionStringDetected(QString)
{
}

void PaintWidget::onNewBatteryValue(float)
{
}

void PaintWidget::onClearLogFinished()
{
}
