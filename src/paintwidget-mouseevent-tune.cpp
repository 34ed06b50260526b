// Tune tab touch and the two parameter panels (Tune and Home).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Parameter panels ----

bool PaintWidget::pressParamChangePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseParamChangePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressTab1ParamChangePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseTab1ParamChangePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Tune page ----

bool PaintWidget::pressTunePage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseTunePage(const QPoint &)
{
    return TouchEnd::Quiet;
}
