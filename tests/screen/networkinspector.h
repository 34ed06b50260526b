/*
 * Lets test code reach into a PaintWidget through a thin wrapper that holds a reference to one
 * screen and either returns references into it or forwards a call to it. Nothing is cached here,
 * so a read sees whatever the widget, or another wrapper over the same screen, stored last. An
 * assignment through an accessor stores the value and starts nothing else; a test that needs a
 * repaint or a refill must trigger it. The page rules are static and take the screen as an
 * argument, so they run without a wrapper object.
 */
#ifndef KWQ_NETWORKINSPECTOR_H
#define KWQ_NETWORKINSPECTOR_H

// Test access to the network area: the Ethernet and WLAN pages, their panels
// and the addresses. The one list of what tests, scenes and benchmarks may
// read, set and run there: PaintWidget names this struct a friend, and moving
// one of these members touches this file only. Each accessor hands out the
// member itself.

#include "paintwidget-network.h"
#include "paintwidget.h"

// Adds no state besides the reference, so it is cheap to build on the spot, even as a temporary. A
// reference taken from an accessor belongs to the screen and stays usable after the wrapper is
// gone, for as long as the screen lives.
struct NetworkInspector
{
    // The screen must outlive the wrapper, because neither a copy nor ownership is taken.
    explicit NetworkInspector(PaintWidget &screen) : s(screen) {}

    // ---- Network ----
    int &screenBrightness() { return s.screenBrightness; }
    // Plain text: assigning here runs no check of the address format, so a test can also store an
    // empty or malformed value.
    QString &networkIP() { return s.networkIP; }
    QString &networkMask() { return s.networkMask; }
    QString &networkGate() { return s.networkGate; }
    QString &networkDNS() { return s.networkDNS; }
    bool &localNetworkConnected() { return s.localNetworkConnected; }
    bool &lastAutoNetworkFlag() { return s.lastAutoNetworkFlag; }
    bool &wifiConnected() { return s.wifiConnected; }
    bool &wifiPowerOn() { return s.wifiPowerOn; }
    QString &wifiIP() { return s.wifiIP; }
    QString &wifiGate() { return s.wifiGate; }
    QString &wifiDNS() { return s.wifiDNS; }
    // Appending or clearing changes the screen's own list. References to single entries may dangle
    // after that, so fetch an entry again once the size has changed.
    QList<WifiInfo> &currentWifiList() { return s.currentWifiList; }
    WifiInfo &currentSelectAP() { return s.currentSelectAP; }
    QList<WifiInfo> &customWifiList() { return s.customWifiList; }
    int &wifiListPages() { return s.wifiListPages; }
    int &wifiListPageIndex() { return s.wifiListPageIndex; }
    bool &isWifiLoading() { return s.isWifiLoading; }
    bool &showEtherernetPanel() { return s.showEtherernetPanel; }
    bool &showWifiPasswordPanel() { return s.showWifiPasswordPanel; }
    bool &showWifiAddPanel() { return s.showWifiAddPanel; }
    WifiInfo &passwordPanelAP() { return s.passwordPanelAP; }
    bool &showWifiDeleteConfirmPanel() { return s.showWifiDeleteConfirmPanel; }
    int &wifiDeleteGlobalIndex() { return s.wifiDeleteGlobalIndex; }
    bool &showWifiConnectErrorPanel() { return s.showWifiConnectErrorPanel; }
    bool &showWifiPassInputErrorPanel() { return s.showWifiPassInputErrorPanel; }
    QString &wifiErrorStr() { return s.wifiErrorStr; }
    QString &wifiPassErrorStr() { return s.wifiPassErrorStr; }
    bool &showWifiInfoPanel() { return s.showWifiInfoPanel; }
    QString &wlanMACAddress() { return s.wlanMACAddress; }
    QString &ethernetMACAddress() { return s.ethernetMACAddress; }

    // ---- components ----
    CheckBox &checkNetworkAuto() { return s.checkNetworkAuto; }
    TextEdit &editNetworkIP() { return s.editNetworkIP; }
    TextEdit &editNetworkMask() { return s.editNetworkMask; }
    TextEdit &editNetworkGate() { return s.editNetworkGate; }
    TextEdit &editNetworkDNS() { return s.editNetworkDNS; }
    ImageButton &buttonSetNetorkManualOK() { return s.buttonSetNetorkManualOK; }
    ImageButton &buttonChangeEthernetOK() { return s.buttonChangeEthernetOK; }
    TextEdit &paramEthernetEdit() { return s.paramEthernetEdit; }
    NumberKeyboard &numBoard() { return s.numBoard; }
    ImageButton &buttonCloseNetworkPanel() { return s.buttonCloseNetworkPanel; }
    CheckBox &checkWifi() { return s.checkWifi; }
    WifiImageButton &buttonCurrentWifi() { return s.buttonCurrentWifi; }
    WifiCustomButton &buttonAddCustomAP() { return s.buttonAddCustomAP; }
    // The buttons are stored by value. Bind an element to a reference; a copy would take changes
    // that never reach the screen.
    QList<WifiImageButton> &buttonWifiItems() { return s.buttonWifiItems; }
    QList<ImageButton> &buttonWifiDeleteList() { return s.buttonWifiDeleteList; }
    ImageButton &buttonWifiListNext() { return s.buttonWifiListNext; }
    ImageButton &buttonWifiListPrev() { return s.buttonWifiListPrev; }
    ImageButton &buttonWifiAddOK() { return s.buttonWifiAddOK; }
    ImageButton &buttonWifiAddCancel() { return s.buttonWifiAddCancel; }
    TextEditImage &editWifiAddESSID() { return s.editWifiAddESSID; }
    TextEditImage &editWifiAddPassword() { return s.editWifiAddPassword; }
    WifiAlphabetKeyboard &wifiAddAlphaKeyboard() { return s.wifiAddAlphaKeyboard; }
    InfoConfirmPanel &wifiDeleteConfirm() { return s.wifiDeleteConfirm; }
    ImageButton &buttonWifiPWDOK() { return s.buttonWifiPWDOK; }
    ImageButton &buttonWifiPWDCancel() { return s.buttonWifiPWDCancel; }
    TextEditImage &editWifiPassword() { return s.editWifiPassword; }
    CheckBox &checkPasswordSecure() { return s.checkPasswordSecure; }
    WifiAlphabetKeyboard &alphaKeyboard() { return s.alphaKeyboard; }
    ImageButton &buttonWifiErrorClose() { return s.buttonWifiErrorClose; }
    ImageButton &buttonWifiPassInputErrorClose() { return s.buttonWifiPassInputErrorClose; }
    LoadingAnimator &wifiLoadAnim() { return s.wifiLoadAnim; }

    // ---- steps the tests run directly ----
    void setInitialCustomList() { s.setInitialCustomList(); }

    // ---- the WLAN page's rules (paintwidget-network.h) ----
    static QString wifiKeyError(const QString &key, bool emptyAllowed)
    {
        // The full qualification matters: the bare name would find this wrapper and call itself
        // without end.
        return PaintWidget::NetworkArea::wifiKeyError(key, emptyAllowed);
    }
    static int wifiPageCount(const PaintWidget &s, int networks)
    {
        return PaintWidget::NetworkArea::wifiPageCount(s, networks);
    }
    // Can be called as NetworkInspector::wifiEntryIndex(screen, page, row) with no inspector
    // built.
    static int wifiEntryIndex(const PaintWidget &s, int page, int row)
    {
        return PaintWidget::NetworkArea::wifiEntryIndex(s, page, row);
    }
    static int wifiPageAfterDelete(const PaintWidget &s, int page, int networks)
    {
        return PaintWidget::NetworkArea::wifiPageAfterDelete(s, page, networks);
    }
    // Takes the screen non-const and returns nothing, so a test reads the outcome back through the
    // accessors.
    static void fillWifiPage(PaintWidget &s, int page) { PaintWidget::NetworkArea::fillWifiPage(s, page); }

private:
    // Bound once in the constructor and never rebound, which also rules out copy assignment. The
    // static rules above have their own parameter s, which hides this member.
    PaintWidget &s;
};

#endif // KWQ_NETWORKINSPECTOR_H
