// Utilities tab page and the filament load and unload panel.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Pages ----

void PaintWidget::drawUtilitiesPage(int, int, QPainter &)
{
}

void PaintWidget::drawFilamentPanel(int, int, QPainter &)
{
}
