// Cloud login page layout.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initSettingMoreCloud(int, int)
{
}
