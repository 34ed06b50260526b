// Home tab layout: gauges, print status, print operation, completion view
// and the temperature editor (initTab1).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initTab1(int, int)
{
}
