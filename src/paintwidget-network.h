#ifndef PAINTWIDGET_NETWORK_H
#define PAINTWIDGET_NETWORK_H

// Private helpers of the network area (paintwidget-*-network.cpp; the WLAN
// page's touch in paintwidget-mouseevent-network-wifi.cpp and, for its two
// key panels, paintwidget-mouseevent-network-wifi-panels.cpp).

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
    // The forms are the network jobs' own (wifisetup::keyForm).
    static QString wifiKeyError(const QString &key, bool emptyAllowed);
    // Pages of the Wi-Fi list for a number of networks at the build's rows
    // per page (0 for none).
    static int wifiPageCount(const PaintWidget &s, int networks);
    // The list entry of a row on a page (page x rows + row).
    static int wifiEntryIndex(const PaintWidget &s, int page, int row);
    // The page left in view after the list shrank to `networks`: the same
    // page while it still exists, else the last one, never below 0.
    static int wifiPageAfterDelete(const PaintWidget &s, int page, int networks);
    // Show page `page` of currentWifiList in the rows: every row hidden and
    // unpressed first, then the page's entries shown with their network.
    static void fillWifiPage(PaintWidget &s, int page);
    // Hide and unpress every row.
    static void clearWifiRows(PaintWidget &s);
    // Whether the rows and the paging are on screen (radio on, no job).
    static bool wifiListShown(const PaintWidget &s) { return s.wifiPowerOn && !s.isWifiLoading; }
    // Whether the joined network's row is on screen.
    static bool currentWifiShown(const PaintWidget &s)
    {
        return s.wifiPowerOn && s.wifiConnected && s.currentSelectAP.isValid();
    }
    // The wait panel with its text and the job for passwordPanelAP.
    static void connectWifi(PaintWidget &s);
    // A row released: connect at once or ask for the key.
    static void chooseWifi(PaintWidget &s, const WifiInfo &row);
    // The password panel's Connect and the add-network panel's Add.
    static void acceptWifiPassword(PaintWidget &s);
    static void acceptWifiAdd(PaintWidget &s);
    // OK of the delete question.
    static void deleteCustomWifi(PaintWidget &s);
    // Empty a key field, masked again, its eye unchecked.
    static void resetKeyField(TextEditImage &field, CheckBox &eye);
    // Open the key's error box with a message.
    static void keyError(PaintWidget &s, const QString &message);
    // The text-entry parts of the password and add-network panels.
    static SettingsArea::TextEntry passwordEntry(PaintWidget &s);
    static SettingsArea::TextEntry addEntry(PaintWidget &s);
};

#endif // PAINTWIDGET_NETWORK_H
