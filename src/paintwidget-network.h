#ifndef PAINTWIDGET_NETWORK_H
#define PAINTWIDGET_NETWORK_H

// Private helpers of the network area (paintwidget-*-network.cpp).

#include "paintwidget-settings.h"

struct PaintWidget::NetworkArea {
    // Close the Ethernet value editor without copying its text.
    static void closeEthernetPanel(PaintWidget &s);
    // The wait panel of an Ethernet job.
    static void startWait(PaintWidget &s);
};

#endif // PAINTWIDGET_NETWORK_H
