// Network touch: the Wi-Fi error, wait and information panels, the Wi-Fi
// password and add-network panels, the Ethernet editor, the delete
// confirmation, and the Ethernet and Wi-Fi pages.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Panels ----

bool PaintWidget::pressWifiConnectErrorPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseWifiConnectErrorPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressNetworkLoadingPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseNetworkLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressWifiInfoPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseWifiInfoPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressWifiPasswordPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseWifiPasswordPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressWifiAddPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseWifiAddPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressEthernetPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseEthernetPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressWifiDeleteConfirmPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseWifiDeleteConfirmPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Pages ----

bool PaintWidget::pressSettingEthernetPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingEthernetPage(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingWifiPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingWifiPage(const QPoint &)
{
    return TouchEnd::Quiet;
}
