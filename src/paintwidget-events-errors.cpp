// Error, power-loss and shutdown events.
// Stubs until the topic is built: the slots change nothing, but for the
// reboot that the restart question schedules.

#include "paintwidget.h"

#include "kwqplatform.h"
#include "utility/utility.h"

#include <QDebug>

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

// Reboot the board; the GUI thread waits for the tool.
void PaintWidget::onOperateRestart()
{
    qDebug() << "[PaintMain]" << "start restart command";
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_REBOOT), QStringList());
}
