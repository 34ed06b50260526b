// Network settings layout: the addresses read at start, the Ethernet and
// WLAN pages and their panels.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initNetwork()
{
}

void PaintWidget::initSettingEthernetTab(int, int)
{
}

void PaintWidget::initSettingWiFiTab(int, int)
{
}
