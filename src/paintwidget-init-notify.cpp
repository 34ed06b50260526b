// Notification strip layout (initNotifyMessage) and the Wi-Fi list's rows
// filled with the hand-added networks before the first scan
// (setInitialCustomList). The system area paints and touches the strip.

#include "paintwidget.h"
#include "paintwidget-kit.h"

using namespace pagekit;

namespace {

// The hide control takes touches this far outside its picture.
constexpr int HIDE_TOUCH_MARGIN = 30;

} // namespace

// ---- Layout ----

void PaintWidget::initNotifyMessage(int, int)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    if (portrait) {
        buttonNotifyHide.setData(974, 33, 18, 18);
        buttonNotifyView.setData(0, 0, 880, 83);
        buttonNotifyDetailClose.setData(400, 500, 224, 79);
    } else {
        buttonNotifyHide.setData(552, 35, 18, 18);
        buttonNotifyView.setData(0, 0, 500, 87);
        buttonNotifyDetailClose.setData(188, 882, 224, 79);
    }
    buttonNotifyHide.setImage(selectDefaultName(QStringLiteral(":/setting/notify-hide-inactive")),
                              selectDefaultName(QStringLiteral(":/setting/notify-hide-active")));
    const QPoint hide = buttonNotifyHide.getPos();
    const QSize hideSize = buttonNotifyHide.getSize();
    buttonNotifyHide.setHotSpot(hide.x() - HIDE_TOUCH_MARGIN, hide.y() - HIDE_TOUCH_MARGIN,
                                hideSize.width() + 2 * HIDE_TOUCH_MARGIN, hideSize.height() + 2 * HIDE_TOUCH_MARGIN);
    buttonNotifyView.setTextInfo(Qt::white, &tab1_numberFont, ALIGN_LEFT);
    buttonNotifyView.setTextOffset(93, 0);
    buttonNotifyDetailClose.setActiveGradientColorMode();
    buttonNotifyDetailClose.setText(tr("Close"));
    buttonNotifyDetailClose.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
    buttonNotifyDetailClose.setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
}

// ---- Wi-Fi list ----

// The first page of the hand-added networks. No saved network: the list
// keeps what it showed. Rows the Wi-Fi page has not laid out (yet) are
// passed over; the page count follows the build's rows per page.
void PaintWidget::setInitialCustomList()
{
    currentWifiList = customWifiList;
    const int n = currentWifiList.size();
    if (n < 1)
        return;
    const int rows = pageSizes().wifiRows;
    wifiListPages = n / rows + (n % rows != 0 ? 1 : 0);
    wifiListPageIndex = 0;
    for (int i = 0; i < rows; ++i) {
        WifiImageButton *row = listSlot(buttonWifiItems, i);
        if (!row)
            continue;
        row->setPressed(false);
        row->setVisible(i < n);
        if (i < n)
            row->setWifiInfo(currentWifiList.at(i));
    }
}
