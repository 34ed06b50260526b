// Tune tab page.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Page ----

void PaintWidget::drawTunePage(int, int, QPainter &)
{
}
