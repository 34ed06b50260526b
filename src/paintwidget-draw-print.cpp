// Print tab pages: storage chooser, upload queue, interrupted tasks,
// dashboard, folder page, and the boards the folder page ends with (the
// frame draws the firmware result and the folder-name boards).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Pages ----

void PaintWidget::drawPrintStoragePage(int, int, QPainter &)
{
}

void PaintWidget::drawUploadQueuePage(int, int, QPainter &)
{
}

void PaintWidget::drawTempTaskPage(int, int, QPainter &)
{
}

void PaintWidget::drawDashboardPage(int, int, QPainter &)
{
}

void PaintWidget::drawFolderPage(int, int, QPainter &)
{
}

// ---- Boards of the folder page ----

void PaintWidget::drawFolderPopup(int, int, QPainter &)
{
}

void PaintWidget::drawFirmwareConfirmPanel(int, int, QPainter &)
{
}

void PaintWidget::drawFirmwareUpdatePanel(int, int, QPainter &)
{
}

// ---- Details pop-up helpers ----

void PaintWidget::getTextMultiplieLine(QSize, QString, QFont &, QPainter &, QList<QString> &lines)
{
    lines.clear();
}

void PaintWidget::drawFileNameMultiple(int, int, int, int, int, QString, int, QFont &, QPainter &)
{
}

void PaintWidget::drawModelInfoPanel(int, int, int, int, int, QPainter &)
{
}
