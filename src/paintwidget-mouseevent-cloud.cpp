// Cloud login page touch and its binding panels.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Cloud page ----

bool PaintWidget::pressCloudBindMessageBox(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseCloudBindMessageBox(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressCloudBindLoadingPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseCloudBindLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingCloudPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingCloudPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}
