// Home tab page: gauges and targets, print status, operation box, the
// temperature panel, and the model preview. The tab frame around it is the
// frame's (paintwidget-draw.cpp).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Page ----

void PaintWidget::drawHomePage(int, int, QPainter &)
{
}

void PaintWidget::drawModelPreview(int, int, float, int, int, QPainter &)
{
}
