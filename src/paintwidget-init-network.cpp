// Network settings layout: the addresses read at start, the Ethernet page
// with its value editor, and the WLAN page with its list, the add-network
// and password panels and the delete confirmation.

#include "paintwidget-network.h"
#include "paintwidget-kit.h"

#include "utility/config.h"
#include "utility/utility.h"

using namespace pagekit;

namespace {

// The Ethernet page's labels stand top-aligned in boxes of this height: a
// line of tab1_textFont with its letters' tails (25 would cut them).
constexpr int ADDRESS_LABEL_H = 30;

// Address, mask, gateway and the first name server of an interface.
void readAddresses(const char *iface, QString &ip, QString &mask, QString &gateway, QString &dns)
{
    // Empty the three outputs first, so that nothing from an earlier read can remain in them
    // whatever a getter does when the interface has no address.
    ip.clear();
    mask.clear();
    gateway.clear();
    Utility::GetNetworkIP(iface, ip);
    Utility::GetNetworkMask(iface, mask);
    Utility::GetNetworkGateway(iface, gateway);
    // The name server query takes no interface name, so both calls in initNetwork ask the same
    // question. The second server is used just when the first is empty; with both empty, dns ends
    // up empty too.
    QString dns1, dns2;
    Utility::GetNetworkDNS(dns1, dns2);
    dns = dns1.isEmpty() ? dns2 : dns1;
}

} // namespace

// ---- Layout ----

void PaintWidget::initNetwork()
{
    // The strings read here are copied into the address labels by initSettingEthernetTab, so this
    // has to run before that layout for the page to start with real addresses.
    readAddresses("eth0", networkIP, networkMask, networkGate, networkDNS);
    readAddresses("mlan0", wifiIP, wifiMask, wifiGate, wifiDNS);
}

// Places are fixed numbers for each of the two builds; w and h size the number pad alone. The
// address strings and the configuration must be loaded before this runs, as their values are
// copied into the controls here.
void PaintWidget::initSettingEthernetTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);

    // 1. The DHCP switch, as configured.
    if (portrait) {
        // The touch area reaches 15 pixels past the picture on each side: 863 - 15 = 848, 248 - 15
        // = 233, 66 + 30 = 96 and 26 + 30 = 56. Move both together; the other build keeps the same
        // margin.
        checkNetworkAuto.setData(863, 248, 66, 26);
        checkNetworkAuto.setHotSpot(848, 233, 96, 56);
    } else {
        checkNetworkAuto.setData(456, 311, 66, 26);
        checkNetworkAuto.setHotSpot(441, 296, 96, 56);
    }
    checkNetworkAuto.setImage(selectDefaultName(QStringLiteral(":/setting/network-off")),
                              selectDefaultName(QStringLiteral(":/setting/network-on")));
    // The switch and lastAutoNetworkFlag start from the same configured value, so a comparison
    // between them finds no change until one of them is altered.
    checkNetworkAuto.setChecked(globalCfg.isAutoDHCP);
    lastAutoNetworkFlag = globalCfg.isAutoDHCP;

    // 2-3. The state line, the heading, DHCP and the four address rows.
    struct Label {
        // One table row describes a label in both builds: its place and its alignment differ,
        // while its width and text are shared.
        TextLabel *label;
        int w;
        QPoint portrait, other;
        int flagsPortrait, flagsOther;
        QString text;
    };
    // The wording is picked from the connection flag as it is now; a later change of the flag does
    // not reach the label until its text is set again.
    const QString state = localNetworkConnected ? tr("State: Connected") : tr("State: Not Connected");
    // In portrait a caption stands above its value at the same x (y 340 and 382). In the other
    // build it stands to the left on the same line, right-aligned: its box ends at 207 + 150 =
    // 357, 13 pixels before the value at 370.
    const Label labels[] = {
        {&networkStateLabel1, 300, {100, 201}, {206, 167}, ALIGN_TOP_LEFT, ALIGN_TOP_LEFT, state},
        {&networkIPV4Label, 250, {100, 246}, {206, 269}, ALIGN_TOP_LEFT, ALIGN_TOP_LEFT, tr("IPV4 Configuration:")},
        {&networkAutoLabel, 200, {658, 248}, {251, 311}, ALIGN_TOP_RIGHT, ALIGN_TOP_RIGHT, tr("DHCP")},
        {&networkIPLabel1, 150, {131, 340}, {207, 388}, ALIGN_TOP_LEFT, ALIGN_TOP_RIGHT, tr("IP Address:")},
        {&networkMaskLabel1, 150, {334, 340}, {207, 443}, ALIGN_TOP_LEFT, ALIGN_TOP_RIGHT, tr("Subnet Mask:")},
        {&networkGateLabel1, 150, {538, 340}, {207, 499}, ALIGN_TOP_LEFT, ALIGN_TOP_RIGHT, tr("Router:")},
        {&networkDNSLabel1, 150, {741, 340}, {207, 554}, ALIGN_TOP_LEFT, ALIGN_TOP_RIGHT, tr("DNS Server:")},
        {&networkIPLabel2, 200, {131, 382}, {370, 388}, ALIGN_TOP_LEFT, ALIGN_TOP_LEFT, networkIP},
        {&networkMaskLabel2, 200, {334, 382}, {370, 443}, ALIGN_TOP_LEFT, ALIGN_TOP_LEFT, networkMask},
        {&networkGateLabel2, 200, {538, 382}, {370, 499}, ALIGN_TOP_LEFT, ALIGN_TOP_LEFT, networkGate},
        {&networkDNSLabel2, 200, {741, 382}, {370, 554}, ALIGN_TOP_LEFT, ALIGN_TOP_LEFT, networkDNS},
    };
    for (const Label &l : labels) {
        const QPoint at = portrait ? l.portrait : l.other;
        l.label->setData(at.x(), at.y(), l.w, ADDRESS_LABEL_H, Qt::white, &tab1_textFont,
                         portrait ? l.flagsPortrait : l.flagsOther,
                         l.text);
    }

    // 4-5. The manual entry fields and their OK.
    TextEdit *const fields[] = {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS};
    // Fields, values and both place tables are matched by index, so address, mask, gateway and
    // name server must keep this order in all four. The fields show the configured manual values,
    // not the addresses read from the interface.
    const QString values[] = {globalCfg.ethernetManualIP, globalCfg.ethernetManualMask, globalCfg.ethernetManualGate,
                              globalCfg.ethernetManualDNS};
    static const QPoint fieldsPortrait[] = {{131, 335}, {334, 335}, {538, 335}, {741, 335}};
    static const QPoint fieldsDefault[] = {{363, 379}, {363, 434}, {363, 490}, {363, 545}};
    for (int i = 0; i < 4; ++i) {
        const QPoint at = portrait ? fieldsPortrait[i] : fieldsDefault[i];
        // In the default build the field lies over the value label of its row, and the text offset
        // keeps the two in line: 363 + 7 = 370, the x of the label.
        fields[i]->setData(at.x(), at.y(), 152, 44, Qt::white, palette::FIELD_FOCUSED, &tab1_textFont, ALIGN_LEFT,
                           QString());
        fields[i]->setTextOffset(7, 0);
        fields[i]->setNeedCursor(false);
        fields[i]->setText(values[i]);
        fields[i]->setErrorFont(&tab1_showNumSmallFont);
        fields[i]->setBackgroundSwitch(palette::PANEL, palette::FIELD_FOCUSED);
    }
    if (portrait)
        buttonSetNetorkManualOK.setData(131, 399, 762, 44);
    else
        buttonSetNetorkManualOK.setData(228, 623, 260, 44);
    SettingsArea::textButton(*this, buttonSetNetorkManualOK, tr("OK"));

    // 6-9. The value editor: number pad, OK, Cancel, its field; Cancel of a
    // network panel.
    numBoard.init(&numberKeyboardFont);
    // The portrait pad fills the canvas from y 271 down to its last row but one, 271 + (h - 272) =
    // h - 1. The other build has a fixed height and ends at 622 + 401 = 1023 whatever h is.
    if (portrait)
        numBoard.setData(0, 271, w, h - 272);
    else
        numBoard.setData(0, 622, w, 401);
    numBoard.setVisible(false);
    // OK, Cancel and the field use the same places as the target-temperature panel in initTab1.
    // Change both if the two editors are to stay alike.
    if (portrait) {
        buttonChangeEthernetOK.setData(635, 115, 159, 56);
        buttonChangeEthernetCancel.setData(815, 115, 159, 56);
        paramEthernetEdit.setData(312, 115, 249, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont, ALIGN_LEFT,
                                  QString());
        buttonCloseNetworkPanel.setData(432, 350, 170, 62);
    } else {
        buttonChangeEthernetOK.setData(123, 382, 170, 62);
        buttonChangeEthernetCancel.setData(308, 382, 170, 62);
        paramEthernetEdit.setData(123, 285, 355, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont, ALIGN_LEFT,
                                  QString());
        buttonCloseNetworkPanel.setData(221, 560, 170, 62);
    }
    SettingsArea::textButton(*this, buttonChangeEthernetOK, tr("OK"));
    SettingsArea::textButton(*this, buttonChangeEthernetCancel, tr("Cancel"));
    paramEthernetEdit.setTextOffset(13, 0);
    paramEthernetEdit.setErrorFont(&tab1_showNumSmallFont);
    paramEthernetEdit.setFocusedChange(true);
    SettingsArea::textButton(*this, buttonCloseNetworkPanel, tr("Cancel"));
}

// Lays out the page and its panels, and creates the list rows. setInitialCustomList can show saved
// networks only in rows that exist, so it has an effect on the list only after this has run.
void PaintWidget::initSettingWiFiTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);

    // 1-2. The switch's caption and the list heading.
    wifiLabel.setData(portrait ? 95 : 194, portrait ? 205 : 168, 200, 30, Qt::white, &tab1_textFont, ALIGN_TOP_LEFT,
                      tr("WLAN"));
    wifiSelectLabel.setData(portrait ? 539 : 194, portrait ? 206 : 384, 200, 30, Qt::white, &tab1_textFont,
                            ALIGN_TOP_LEFT, tr("Choose A Network..."));

    // 3. The switch, off; painting places it after its caption.
    if (portrait) {
        // As with the DHCP switch, the touch area is the picture plus 15 pixels on each side (200
        // - 15 = 185, 206 - 15 = 191). Whatever moves the switch later has to move this area along
        // with it.
        checkWifi.setData(200, 206, 66, 26);
        checkWifi.setHotSpot(185, 191, 96, 56);
    } else {
        checkWifi.setData(434, 168, 66, 26);
        checkWifi.setHotSpot(419, 153, 96, 56);
    }
    checkWifi.setImage(selectDefaultName(QStringLiteral(":/setting/network-off")),
                       selectDefaultName(QStringLiteral(":/setting/network-on")));
    checkWifi.setChecked(false);

    // 4-6. The joined network's mark and row, and the add-network row.
    wifiSelect.setData(selectDefaultName(QStringLiteral(":/setting/wifi-select")), portrait ? 111 : 212,
                       portrait ? 270 : 242);
    // Shared by the joined network's row and the list rows so that they look the same. It takes
    // the row by reference because it changes the stored object; a copy would be lost.
    const auto setUpRow = [this](WifiImageButton &row) {
        row.init();
        row.setSwitchColor(palette::PANEL, palette::WIFI_ROW_PRESSED);
        row.setTextInfo(Qt::white, &tab1_textFont, 43, 0);
    };
    setUpRow(buttonCurrentWifi);
    if (portrait)
        buttonCurrentWifi.setData(95, 246, 389, 53);
    else
        buttonCurrentWifi.setData(194, 221, 326, 53);
    buttonCurrentWifi.setVisible(true);
    if (portrait)
        buttonAddCustomAP.setData(95, 344, 389, 53);
    else
        buttonAddCustomAP.setData(194, 294, 326, 53);
    buttonAddCustomAP.setImage(selectDefaultName(QStringLiteral(":/setting/wifi-add-inactive")),
                               selectDefaultName(QStringLiteral(":/setting/wifi-add-active")));
    buttonAddCustomAP.setImageOffset(0, 13);
    buttonAddCustomAP.setSwitchColor(palette::PANEL, palette::WIFI_ROW_PRESSED);
    buttonAddCustomAP.setTextInfo(Qt::white, &tab1_textFont, ALIGN_CENTER);
    buttonAddCustomAP.setTextSwitchColor(palette::WIFI_ADD_TEXT, Qt::white);
    buttonAddCustomAP.setText(tr("Add Other Network"));
    buttonAddCustomAP.setVisible(true);

    // 7. The list rows of one page, each with its delete button at the
    // right end.
    const int rows = pageSizes().wifiRows;
    // Distance from a row's left edge to its delete picture. In portrait that is 539 + 360 = 899,
    // and the picture ends at 913, inside the row's end at 931.
    const int deleteOffset = portrait ? 360 : 300;
    // Both lists are emptied, then grown by one entry each per turn. That keeps index i the delete
    // button of row i, and lets the layout run again without doubling the rows.
    buttonWifiItems.clear();
    buttonWifiDeleteList.clear();
    for (int i = 0; i < rows; ++i) {
        buttonWifiItems.append(WifiImageButton());
        // The reference holds only until the next append to this same list, so it is taken afresh
        // in each turn. Appending to the delete list below does not disturb it.
        WifiImageButton &row = buttonWifiItems.last();
        setUpRow(row);
        // A row stays hidden until a network is put in it; setInitialCustomList shows the rows it
        // fills.
        row.setVisible(false);
        const QRect r = portrait ? QRect(539, 236 + 54 * i, 392, 53) : QRect(194, 421 + 55 * i, 326, 53);
        row.setData(r.x(), r.y(), r.width(), r.height());
        buttonWifiDeleteList.append(ImageButton());
        ImageButton &remove = buttonWifiDeleteList.last();
        remove.setImage(selectDefaultName(QStringLiteral(":/setting/wifi-delete-inactive")),
                        selectDefaultName(QStringLiteral(":/setting/wifi-delete-active")));
        // The 15 pixel picture is centred in the 53 pixel row: (53 - 15) / 2 = 19. The touch area
        // adds 19 on both sides (19 + 14 + 19 = 52) and takes the full row height. It overlaps the
        // row's own area, so a press there falls on both controls.
        remove.setData(r.x() + deleteOffset, r.y() + 19, 14, 15);
        remove.setHotSpot(r.x() + deleteOffset - 19, r.y(), 52, 53);
    }

    // 8-9. Paging and the busy animation of a running job.
    const QPoint next = portrait ? QPoint(795, 415) : QPoint(418, 721);
    // The paging buttons do not move with the row count. Portrait rows start at 236 and step by
    // 54, so three fit above y 415; the others start at 421 and step by 55, so five fit above 721.
    // More rows per page would run into the buttons.
    const QPoint prev = portrait ? QPoint(633, 415) : QPoint(258, 721);
    buttonWifiListNext.setData(next.x(), next.y(), 40, 55);
    buttonWifiListNext.setImage(selectDefaultName(QStringLiteral(":/setting/wifi-list-next-inactive")),
                                selectDefaultName(QStringLiteral(":/setting/wifi-list-next-active")));
    buttonWifiListPrev.setData(prev.x(), prev.y(), 40, 55);
    buttonWifiListPrev.setImage(selectDefaultName(QStringLiteral(":/setting/wifi-list-prev-inactive")),
                                selectDefaultName(QStringLiteral(":/setting/wifi-list-prev-active")));
    wifiLoadAnim.SetData(portrait ? 690 : 356, portrait ? 213 : 386);
    wifiLoadAnim.setImageList(&imgLoading20List);

    // 10-14. The add-network panel: Add, Cancel, name (focused) and the
    // masked key with its eye, and the keyboards of both panels.
    SettingsArea::layTwoFieldPanel(*this, NetworkArea::addEntry(*this), tr("Add"), tr("Network Name"));
    // Each panel owns its keyboard, but both boards get the same geometry from one helper, which
    // also lays the cloud login keyboard.
    for (WifiAlphabetKeyboard *board : {&wifiAddAlphaKeyboard, &alphaKeyboard})
        SettingsArea::layTextKeyboard(*this, *board, w, h);

    // 15. The delete confirmation.
    wifiDeleteConfirm.init(portrait ? &tab1_numberFont : &tab3_unitFont);
    // The width is w less twice the left margin (2 x 128 or 2 x 9), which keeps the box centred
    // for any canvas width.
    if (portrait)
        wifiDeleteConfirm.setData(128, 247, w - 256, 177, w, h);
    else
        wifiDeleteConfirm.setData(9, 459, w - 18, 177, w, h);
    wifiDeleteConfirm.setTextInfo(&tab1_numberFont, Qt::white);
    wifiDeleteConfirm.setText(tr("Do you want to delete this network?"), QString());
    wifiDeleteConfirm.clearDetailTextList();
    wifiDeleteConfirm.setButtonText(InfoConfirmPanel::BUTTON_OK, tr("Yes"));
    wifiDeleteConfirm.setButtonText(InfoConfirmPanel::BUTTON_CANCEL, tr("No"));
    wifiDeleteConfirm.setVisible(false);

    // 16-19. The password panel: Connect, Cancel, the network's name, the
    // masked key (focused) and its eye.
    if (portrait) {
        // Name, field, buttons and eye are placed as a group in each build. The eye lies inside
        // the field's right end, so moving the field means moving the eye rectangle below as well.
        buttonWifiPWDOK.setData(341, 267, 159, 62);
        buttonWifiPWDCancel.setData(524, 267, 159, 62);
        textWifiName.setData(340, 122, 340, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT, QString());
        editWifiPassword.setData(335, 170, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
    } else {
        buttonWifiPWDOK.setData(123, 382, 159, 62);
        buttonWifiPWDCancel.setData(322, 382, 159, 62);
        textWifiName.setData(123, 238, 350, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT, QString());
        editWifiPassword.setData(123, 284, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
    }
    SettingsArea::textButton(*this, buttonWifiPWDCancel, tr("Cancel"));
    SettingsArea::textButton(*this, buttonWifiPWDOK, tr("Connect"));
    editWifiPassword.setBackgroundImage(selectDefaultName(QStringLiteral(":/setting/password-edit")));
    editWifiPassword.setTextOffset(24, 0);
    // Masking is on while the eye switch below starts unchecked. The two have to start in
    // agreement, or the eye would show the wrong state until it is pressed.
    editWifiPassword.setSecure(true);
    editWifiPassword.setFocusColor(palette::ENTRY_FOCUS);
    // Keeps long keys clear of the eye: the text starts 24 pixels in and may take 260, ending at
    // 284, while the eye begins at 626 - 335 = 291 in portrait and 416 - 123 = 293 otherwise.
    editWifiPassword.setMaximumViewTextWidth(260);
    editWifiPassword.setCursorMargin(10, 27);
    editWifiPassword.setFocused(true);
    const QRect eye = portrait ? QRect(626, 181, 40, 40) : QRect(416, 295, 40, 40);
    checkPasswordSecure.setData(eye.x(), eye.y(), eye.width(), eye.height());
    checkPasswordSecure.setImage(selectDefaultName(QStringLiteral(":/setting/password-secure-inactive")),
                                 selectDefaultName(QStringLiteral(":/setting/password-secure-active")));
    checkPasswordSecure.setChecked(false);
    // The touch area grows 5 pixels to the left and 20 to the right, ending at 476 in the default
    // build, just inside the field's right edge at 479.
    checkPasswordSecure.setHotSpot(eye.x() - 5, eye.y(), eye.width() + 25, eye.height());

    // 21-22. Dismiss of the join failure and of a refused key.
    for (ImageButton *b : {&buttonWifiErrorClose, &buttonWifiPassInputErrorClose}) {
        // Both buttons take one place, the same as the network panel's Cancel, so only one of
        // these panels can sensibly be on screen at a time.
        if (portrait)
            b->setData(432, 350, 170, 62);
        else
            b->setData(221, 560, 170, 62);
        SettingsArea::textButton(*this, *b, tr("Dismiss"));
    }
    // tr() gives the text in the language active at this moment. The stored strings do not follow
    // a later language change unless they are set again.
    wifiErrorStr = tr("Failed to join WLAN");
    wifiPassErrorStr = tr("Password is too short");

    // 23. The joined network's name in its details.
    const int half = w / 2;
    // The width is capped at 200 but also stops short of the canvas edge, by 70 pixels in portrait
    // and 40 otherwise. With w = 600 the free width is 600 - 300 - 45 = 255, so the cap of 200
    // applies.
    textCurrentWifiESSID.setData(half + 5, portrait ? 160 : 370, qMin(w - half - (portrait ? 75 : 45), 200), 50,
                                 Qt::white, &tab1_numberFont, ALIGN_TOP_LEFT, QString());
}
