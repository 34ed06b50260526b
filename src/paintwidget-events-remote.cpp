// Remote print operation and the status and settings requests the local
// message service relays.
// Stubs until the topic is built: the slots change nothing and answer nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::on_request_printoperation(QString, PrintOperationQueryCommand::OperationMode, qintptr, qint64)
{
}

void PaintWidget::on_request_homeinfo(qintptr, qint64)
{
}

void PaintWidget::on_request_settinginfo(qintptr, qint64)
{
}

void PaintWidget::on_request_powerlossinfo(qintptr, qint64)
{
}

void PaintWidget::on_request_sendgcode(std::vector<QString>)
{
}

void PaintWidget::on_request_filesytemrefresh(QString)
{
}

void PaintWidget::on_request_timesync(qint64)
{
}

void PaintWidget::on_request_machinebindinfo(MachineBindInfo, bool)
{
}

void PaintWidget::onShowMessageBox(QString, QString)
{
}

void PaintWidget::onCalcStorageResult(qint64, qint64)
{
}

// ---- Helpers ----

void PaintWidget::printOperationResetState()
{
}

void PaintWidget::getCurrentHomeInfo(HomeInfo &)
{
}

void PaintWidget::getCurrentSettingInfo(SettingInfo &)
{
}
