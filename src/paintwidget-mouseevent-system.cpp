// System touch: the lock screen, the board error, message, retry, list
// information and copy-move boxes, the serial-log viewer and export, bed
// calibration, notifications and the factory screen tests. (The splash's
// safe-mode button is the frame's.)
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Overlays ----

bool PaintWidget::pressScreenSaver(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseScreenSaver(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressBoardErrorPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseBoardErrorPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressMessageBox(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseMessageBox(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSerialRetryPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSerialRetryPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressListInfoBox(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseListInfoBox(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressCopyMoveMessageBox(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseCopyMoveMessageBox(const QPoint &)
{
    return TouchEnd::PassOn;
}

// ---- Serial log ----

bool PaintWidget::pressSerialLogExportPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSerialLogExportPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSerialLogPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSerialLogPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Calibration, notifications, factory tests ----

bool PaintWidget::pressCalibrationPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseCalibrationPage(const QPoint &)
{
    return TouchEnd::PassOn;
}

bool PaintWidget::pressNotifyDetailPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseNotifyDetailPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressNotifyPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseNotifyPanel(const QPoint &)
{
    return TouchEnd::PassOn;
}

bool PaintWidget::pressScreenTouchTest(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseScreenTests(const QPoint &)
{
    return TouchEnd::Quiet;
}
