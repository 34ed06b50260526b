// Network settings pages: Ethernet, Wi-Fi and Other pages and the list
// overlays (release note, Ethernet editor, password, add network, loading).
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Pages ----

void PaintWidget::drawSettingEthernetPage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingWifiPage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingOtherPage(int, int, QPainter &)
{
}

// ---- List overlays ----

void PaintWidget::drawReleaseNotePanel(int, int, QPainter &)
{
}

void PaintWidget::drawEthernetParamPanel(int, int, QPainter &)
{
}

void PaintWidget::drawWifiPasswordPanel(int, int, QPainter &)
{
}

void PaintWidget::drawWifiAddPanel(int, int, QPainter &)
{
}

void PaintWidget::drawNetworkLoadingPanel(int, int, QPainter &)
{
}
