// Print tab touch: the power-loss and restart panels, the storage chooser,
// the upload queue, interrupted tasks, dashboard and folder page, and the
// results of a background copy or move.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Power-loss and restart panels ----

bool PaintWidget::pressPowerLossPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePowerLossPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressRestartPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseRestartPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Print tab views ----

bool PaintWidget::pressPrintStoragePage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePrintStoragePage(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressUploadQueuePage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseUploadQueuePage(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressTempTaskPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseTempTaskPage(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressDashboardPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseDashboardPage(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressFolderPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseFolderPage(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Copy and move results ----

void PaintWidget::onCopyMoveTaskResult(QString, bool)
{
}

void PaintWidget::onCopyMoveTaskDestroyed()
{
}

void PaintWidget::onCopyMoveThreadDestroyed()
{
}
