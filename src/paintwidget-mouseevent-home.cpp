// Home tab touch: print control, the toggles, the gauges, and the
// print-completed panel.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Print-completed panel ----

bool PaintWidget::pressPrintCompletedPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePrintCompletedPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Home page ----

bool PaintWidget::pressHomePage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseHomePage(const QPoint &)
{
    return TouchEnd::Quiet;
}
