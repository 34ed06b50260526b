#ifndef PAINTWIDGET_NETWORK_H
#define PAINTWIDGET_NETWORK_H

// Private helpers of the network area (paintwidget-*-network.cpp).

#include "paintwidget-settings.h"

#include <QString>

struct PaintWidget::NetworkArea {
    // Close the Ethernet value editor without copying its text.
    static void closeEthernetPanel(PaintWidget &s);
    // The wait panel of an Ethernet job.
    static void startWait(PaintWidget &s);

    // ---- WLAN page ----
    // The message for a key typed for a secured network, or empty when the
    // key is usable: 8 to 63 printable ASCII characters or exactly 64
    // hexadecimal digits. Shorter keys are "too short"; anything else is
    // invalid. An empty key is usable only where emptyAllowed (an open
    // network added by hand).
    static QString wifiKeyError(const QString &key, bool emptyAllowed);
    // Pages of the Wi-Fi list for a number of networks at the build's rows
    // per page (0 for none).
    static int wifiPageCount(const PaintWidget &s, int networks);
    // The list entry of a row on a page (page x rows + row).
    static int wifiEntryIndex(const PaintWidget &s, int page, int row);
    // The page left in view after the list shrank to `networks`: the same
    // page while it still exists, else the last one, never below 0.
    static int wifiPageAfterDelete(const PaintWidget &s, int page, int networks);
};

#endif // PAINTWIDGET_NETWORK_H
