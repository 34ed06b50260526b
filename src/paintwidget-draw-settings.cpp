// Settings pages: About, date and time, time zone, the settings list, the
// Machine page with its name panel, and the Wi-Fi connect error of every
// settings page. The frame (paintwidget-draw.cpp) picks the page.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Pages ----

void PaintWidget::drawSettingAboutPage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingDateTimePage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingTimePage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingTimeZonePage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingListPage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingMachinePage(int, int, QPainter &)
{
}

void PaintWidget::drawMachineNamePanel(int, int, QPainter &)
{
}

void PaintWidget::drawWifiConnectErrorPanel(int, int, QPainter &)
{
}
