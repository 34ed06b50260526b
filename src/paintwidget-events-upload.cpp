// Upload queue events.
// Stubs until the topic is built: the slots change nothing and answer nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::on_request_uploadqueuedata(UploadQueueData)
{
}

void PaintWidget::on_request_uploadqueueinfo(UploadQueueQueryCommand, qintptr, qint64)
{
}

void PaintWidget::on_request_fileuploadstart(QString, qint64, qint64, qintptr, qint64)
{
}
