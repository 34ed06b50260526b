// Time-lapse video viewer touch.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Viewer ----

bool PaintWidget::pressTimelapseViewer(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseTimelapseViewer(const QPoint &)
{
    return TouchEnd::Quiet;
}
