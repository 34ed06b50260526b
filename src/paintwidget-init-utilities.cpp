// Utilities tab layout: jogging, homing, extrusion, filament load and
// unload, motors and (portrait build only) bed calibration (initTab3).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initTab3(int, int)
{
}
