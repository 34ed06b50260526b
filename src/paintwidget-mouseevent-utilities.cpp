// Utilities tab touch: jogging, homing, extrusion, motors, the load and
// unload panel, and the motor and home-axis panels.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Panels ----

bool PaintWidget::pressMotorOnOffPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseMotorOnOffPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressHomeAxisPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseHomeAxisPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Utilities page ----

bool PaintWidget::pressUtilitiesPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseUtilitiesPage(const QPoint &)
{
    return TouchEnd::Quiet;
}
