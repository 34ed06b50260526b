// System panels layout (power loss, power down, message box, serial retry,
// board error), the serial-log viewer, the lock screen and the factory test
// pages (the title icons are the frame's).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initSystemTab(int, int)
{
}

void PaintWidget::initLogPanel(int, int)
{
}

void PaintWidget::initScreenSaverTab(int, int)
{
}

void PaintWidget::initTestTab(int, int)
{
}
