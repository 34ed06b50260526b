// Network settings layout: the addresses read at start and the Ethernet
// page with its value editor. The WLAN page is laid out with its pages.

#include "paintwidget-settings.h"

#include "utility/config.h"
#include "utility/utility.h"

namespace {

constexpr int ALIGN_LEFT = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int ALIGN_TOP_LEFT = Qt::AlignLeft | Qt::AlignTop;
constexpr int ALIGN_TOP_RIGHT = Qt::AlignRight | Qt::AlignTop;

const QColor FIELD_FOCUSED(67, 70, 73);
const QColor FIELD_UNFOCUSED(46, 49, 52);

// Address, mask, gateway and the first name server of an interface.
void readAddresses(const char *iface, QString &ip, QString &mask, QString &gateway, QString &dns)
{
    ip.clear();
    mask.clear();
    gateway.clear();
    Utility::GetNetworkIP(iface, ip);
    Utility::GetNetworkMask(iface, mask);
    Utility::GetNetworkGateway(iface, gateway);
    QString dns1, dns2;
    Utility::GetNetworkDNS(dns1, dns2);
    dns = dns1.isEmpty() ? dns2 : dns1;
}

} // namespace

// ---- Layout ----

void PaintWidget::initNetwork()
{
    readAddresses("eth0", networkIP, networkMask, networkGate, networkDNS);
    readAddresses("mlan0", wifiIP, wifiMask, wifiGate, wifiDNS);
}

void PaintWidget::initSettingEthernetTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);

    // 1. The DHCP switch, as configured.
    if (portrait) {
        checkNetworkAuto.setData(863, 248, 66, 26);
        checkNetworkAuto.setHotSpot(848, 233, 96, 56);
    } else {
        checkNetworkAuto.setData(456, 311, 66, 26);
        checkNetworkAuto.setHotSpot(441, 296, 96, 56);
    }
    checkNetworkAuto.setImage(selectDefaultName(QStringLiteral(":/setting/network-off")),
                              selectDefaultName(QStringLiteral(":/setting/network-on")));
    checkNetworkAuto.setChecked(globalCfg.isAutoDHCP);
    lastAutoNetworkFlag = globalCfg.isAutoDHCP;

    // 2-3. The state line, the heading, DHCP and the four address rows.
    struct Label {
        TextLabel *label;
        int w;
        QPoint portrait, other;
        int flagsPortrait, flagsOther;
        QString text;
    };
    const QString state = localNetworkConnected ? tr("State: Connected") : tr("State: Not Connected");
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
        l.label->setData(at.x(), at.y(), l.w, 25, Qt::white, &tab1_textFont, portrait ? l.flagsPortrait : l.flagsOther,
                         l.text);
    }

    // 4-5. The manual entry fields and their OK.
    TextEdit *const fields[] = {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS};
    const QString values[] = {globalCfg.ethernetManualIP, globalCfg.ethernetManualMask, globalCfg.ethernetManualGate,
                              globalCfg.ethernetManualDNS};
    static const QPoint fieldsPortrait[] = {{131, 335}, {334, 335}, {538, 335}, {741, 335}};
    static const QPoint fieldsDefault[] = {{363, 379}, {363, 434}, {363, 490}, {363, 545}};
    for (int i = 0; i < 4; ++i) {
        const QPoint at = portrait ? fieldsPortrait[i] : fieldsDefault[i];
        fields[i]->setData(at.x(), at.y(), 152, 44, Qt::white, FIELD_FOCUSED, &tab1_textFont, ALIGN_LEFT, QString());
        fields[i]->setTextOffset(7, 0);
        fields[i]->setNeedCursor(false);
        fields[i]->setText(values[i]);
        fields[i]->setErrorFont(&tab1_showNumSmallFont);
        fields[i]->setBackgroundSwitch(FIELD_UNFOCUSED, FIELD_FOCUSED);
    }
    if (portrait)
        buttonSetNetorkManualOK.setData(131, 399, 762, 44);
    else
        buttonSetNetorkManualOK.setData(228, 623, 260, 44);
    SettingsArea::textButton(*this, buttonSetNetorkManualOK, tr("OK"));

    // 6-9. The value editor: number pad, OK, Cancel, its field; Cancel of a
    // network panel.
    numBoard.init(&numberKeyboardFont);
    if (portrait)
        numBoard.setData(0, 271, w, h - 272);
    else
        numBoard.setData(0, 622, w, 401);
    numBoard.setVisible(false);
    if (portrait) {
        buttonChangeEthernetOK.setData(635, 115, 159, 56);
        buttonChangeEthernetCancel.setData(815, 115, 159, 56);
        paramEthernetEdit.setData(312, 115, 249, 55, QColor(127, 127, 127), Qt::white, &tab1_numberFont, ALIGN_LEFT,
                                  QString());
        buttonCloseNetworkPanel.setData(432, 350, 170, 62);
    } else {
        buttonChangeEthernetOK.setData(123, 382, 170, 62);
        buttonChangeEthernetCancel.setData(308, 382, 170, 62);
        paramEthernetEdit.setData(123, 285, 355, 55, QColor(127, 127, 127), Qt::white, &tab1_numberFont, ALIGN_LEFT,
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

void PaintWidget::initSettingWiFiTab(int, int)
{
}
