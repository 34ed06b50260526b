// Notification strip layout and the Wi-Fi list's hand-added networks.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initNotifyMessage(int, int)
{
}

void PaintWidget::setInitialCustomList()
{
}
