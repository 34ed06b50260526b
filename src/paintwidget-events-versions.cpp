// Version and update events.
// Stubs until the topic is built: the slots change nothing.

#include "paintwidget.h"

// ---- Slots ----

void PaintWidget::onStartUpdateTask()
{
}

void PaintWidget::on_request_versioninfo(int, int, int, int, int, QString)
{
}

void PaintWidget::on_request_firmware_versioninfo(int, int, int, int, int, QString)
{
}
