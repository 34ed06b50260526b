// Tune tab layout: the parameter list and its editor (initTab2).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initTab2(int, int)
{
}
