// Advanced settings layout: hardware (steps per unit, PID, firmware
// parameters), security, process control and reset pages.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initSettingMoreHardware(int, int)
{
}

