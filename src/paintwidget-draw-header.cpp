// The header painters: the dark red band of the tab and settings pages with
// its centred icon and title, the status icons at its left end (Wi-Fi,
// Ethernet, print state) and the battery gauge at its right end, and the
// pressed highlight inside a Home-tab temperature gauge.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "utility/utility.h"

#include <QFontMetrics>
#include <QPainter>

using namespace pagekit;

namespace {

// Gaps between the title icon and the title: tabs, settings.
constexpr int TAB_TITLE_GAP = 20;
constexpr int SETTING_TITLE_GAP = 7;
// Status icons: first x, and the step after the Wi-Fi and Ethernet icons.
constexpr int STATUS_FIRST_X = 7;
constexpr int STATUS_STEP = 40;

} // namespace

void PaintWidget::drawHeaderBackground(int tabIndex, QString titleStr, int &titleOffset, int titleHeight, int w,
                                       int h, QPainter &painter)
{
    Q_UNUSED(h);
    fillRect(painter, QRect(0, 0, w, screenBuild == UiBuild::Portrait ? 83 : 87), palette::HEADER_BAND);
    fillRect(painter, QRect(0, 28, w, 1), palette::HEADER_LINE_LIGHT);
    fillRect(painter, QRect(0, 29, w, 1), palette::HEADER_LINE_DARK);

    const int titleWidth = QFontMetrics(tab1_numberFont, painter.device()).horizontalAdvance(titleStr);
    ImageLabel *icon = &settingHeaderIcon;
    int gap = SETTING_TITLE_GAP;
    switch (tabIndex) {
    case 0:
        icon = &tabHeaderIcon1;
        gap = TAB_TITLE_GAP;
        break;
    case 1:
        icon = &tabHeaderIcon2;
        gap = TAB_TITLE_GAP;
        break;
    case 2:
        icon = &tabHeaderIcon3;
        gap = TAB_TITLE_GAP;
        break;
    case 3:
        icon = &tabHeaderIcon4;
        gap = TAB_TITLE_GAP;
        break;
    default:
        break;
    }
    const int iconWidth = icon->getSize().width();
    const int x = w / 2 - (iconWidth + gap + titleWidth) / 2;
    icon->setPos(x, icon->getPos().y());
    icon->draw(painter);
    titleOffset = x + iconWidth + gap;

    drawText(painter, QRect(titleOffset, 30, w / 2, titleHeight), ALIGN_LEFT, titleStr, Qt::white, tab1_numberFont);
}

void PaintWidget::drawHeader(QPainter &painter)
{
    int x = STATUS_FIRST_X;
    if (wifiConnected) {
        ImageLabel *icon = &headerWifiLabel1;
        switch (Utility::GetWifiSignalIndicator(currentSelectAP.signal)) {
        case 4:
            icon = &headerWifiLabel4;
            break;
        case 3:
            icon = &headerWifiLabel3;
            break;
        case 2:
            icon = &headerWifiLabel2;
            break;
        default:
            break;
        }
        icon->setPos(STATUS_FIRST_X, 0);
        icon->draw(painter);
        x = STATUS_FIRST_X + STATUS_STEP;
    }
    if (localNetworkConnected) {
        headerEthernetLabel.setPos(x, 0);
        headerEthernetLabel.draw(painter);
        x += STATUS_STEP;
    }
    if (currentPrintState == PRINT_RUN) {
        headerPrintLabel.setPos(x, 0);
        headerPrintLabel.draw(painter);
    } else if (currentPrintState == PRINT_PAUSED) {
        headerPrintPauseLabel.setPos(x, 0);
        headerPrintPauseLabel.draw(painter);
    }

    // The battery gauge: outline, terminal and up to three bars.
    const int ratio = filteredBatteryRatio;
    const QColor colour = ratio >= 80 ? QColor(Qt::white) : ratio >= 60 ? palette::BATTERY_WARN : palette::BATTERY_LOW;
    const int bx = screenBuild == UiBuild::Portrait ? 978 : 557;
    fillRect(painter, QRect(bx, 8, 30, 14), colour);
    fillRect(painter, QRect(bx + 1, 9, 28, 12), palette::HEADER_BAND);
    fillRect(painter, QRect(bx + 31, 12, 2, 6), colour);
    if (ratio >= 40)
        fillRect(painter, QRect(bx + 2, 10, 8, 10), colour);
    if (ratio >= 60)
        fillRect(painter, QRect(bx + 11, 10, 8, 10), colour);
    if (ratio >= 80)
        fillRect(painter, QRect(bx + 20, 10, 8, 10), colour);
}

void PaintWidget::drawCirclePressed(const CircleProgressBar &circle, QPainter &painter)
{
    const QRectF bar = circle.getRect();
    const qreal p = circle.getPenWidth();
    const QRectF ellipse(bar.x() + p - 4, bar.y() + p - 4, bar.width() - 2 * p + 8, bar.height() - 2 * p + 8);
    painter.save();
    painter.setPen(palette::GAUGE_PRESSED);
    painter.setBrush(QBrush(palette::GAUGE_PRESSED));
    painter.drawEllipse(ellipse);
    painter.restore();
}
