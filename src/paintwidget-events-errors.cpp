// Error, power-loss and shutdown events.
// Stubs until the topic is built: the slots change nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::onSerialError(int, QString, int, PowerLossFile)
{
}

void PaintWidget::onBoardError(QString, int, PowerLossFile)
{
}

void PaintWidget::onFileError(int, int, PowerLossFile)
{
}

void PaintWidget::onPowerLossProcess()
{
}

void PaintWidget::onPrintLossFileFinished(int, PowerLossFile)
{
}

void PaintWidget::onPowerLossFileExist(PowerLossFile, int)
{
}

void PaintWidget::onOperateShutdown()
{
}

void PaintWidget::onOperateRestart()
{
}
