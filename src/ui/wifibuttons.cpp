// WifiImageButton and WifiCustomButton painting.

#include "ui/wifibuttons.h"

#include "ui/uibuild.h"
#include "ui/uidraw.h"
#include "ui/uiimage.h"
#include "utility/utility.h"

#include <QPainter>

namespace {

const QColor kFrameColor(0x97, 0x98, 0x9a);
constexpr int kFrameWidth = 2;
constexpr int kNameGap = 40;        // room kept between the name and the icons
constexpr int kCustomIconX = 18;    // marker of a hand-entered network
constexpr int kPictureBeforeText = 45; // custom button: picture left of the caption

} // namespace

// ---- WifiImageButton ------------------------------------------------------

void WifiImageButton::init()
{
    keyImg = uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-lock"));
    wifiImg1 = uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-1"));
    wifiImg2 = uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-2"));
    wifiImg3 = uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-3"));
    wifiImg4 = uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-4"));
    customImg = uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-custom-icon"));
}

void WifiImageButton::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
}

// Besides storing the colours, this turns on the background fill in draw. A row that has not had
// this call gets its frame but no fill, so whatever was painted beneath it stays visible.
void WifiImageButton::setSwitchColor(const QColor &inactive, const QColor &active)
{
    inactiveColor = inactive;
    activeColor = active;
    activeSwitchColor = true;
}

void WifiImageButton::setTextInfo(const QColor &color, QFont *font, int offsetx, int offsety)
{
    textColor = color;
    textFont = font;
    textOffset = QPoint(offsetx, offsety);
}

// The point is in the parent's coordinates, because pos is an offset from parentPos in draw. With
// x 10 and width 100, both 10 and 110 count as hits, so two rows that touch share their border
// line. The initial size of -1 by -1 makes the test fail for every point until setData has run.
bool WifiImageButton::hitTest(int x, int y) const
{
    return pos.x() <= x && x <= pos.x() + size.width() && pos.y() <= y && y <= pos.y() + size.height();
}

const QPixmap &WifiImageButton::signalImage() const
{
    // The default branch takes level 1 and any value outside 2 to 4, so there is an icon to paint
    // for every result.
    switch (Utility::GetWifiSignalIndicator(info.signal)) {
    case 4:
        return wifiImg4;
    case 3:
        return wifiImg3;
    case 2:
        return wifiImg2;
    default:
        return wifiImg1;
    }
}

void WifiImageButton::draw(QPainter &painter, QPoint parentPos, bool drawCustom)
{
    const int x0 = parentPos.x() + pos.x(), y0 = parentPos.y() + pos.y();
    const int w = size.width(), h = size.height();
    const bool portrait = uiIsPortrait();

    // The fill goes before the frame, since it covers the whole rectangle and would paint over the
    // border.
    if (activeSwitchColor)
        uidraw::fillRect(painter, QRect(x0, y0, w, h), pressed ? activeColor : inactiveColor);
    uidraw::drawFrame(painter, x0, y0, w, h, kFrameColor, kFrameWidth);

    const QPixmap &signal = signalImage();
    // The lock is tested apart from the marker below, so a secured network entered by hand can
    // show both. In either layout the lock starts 18 pixels left of the signal icon: 310 and 328,
    // or 265 and 283.
    if (info.keyFlag) {
        if (portrait)
            uiDrawPixmap(painter, x0 + 310, y0 + (h - keyImg.height()) / 2, keyImg);
        else
            uiDrawPixmap(painter, x0 + 265, y0 + 18, keyImg);
    }
    if (drawCustom && info.isCustom) {
        uiDrawPixmap(painter, x0 + kCustomIconX, y0 + (h - customImg.height()) / 2, customImg);
    } else if (portrait) {
        uiDrawPixmap(painter, x0 + 328, y0 + (h - signal.height()) / 2, signal);
    } else {
        uiDrawPixmap(painter, x0 + 283, y0 + 18, signal);
    }

    if (info.ESSID.isEmpty())
        return;
    // Both icon widths count whether or not they were drawn.
    const int available = w - textOffset.x() - keyImg.width() - signal.width() - kNameGap;
    const QFont &font = uidraw::fontOr(textFont, painter);
    // A row 400 wide with a text offset of 20, a 16 pixel lock and a 24 pixel signal icon leaves
    // 400 - 20 - 16 - 24 - 40 = 300 for the name. The metrics must come from the font set on the
    // painter below, or the shortened name would not fit that width.
    const QString name = uidraw::elide(info.ESSID, uidraw::metrics(font, painter), available);
    painter.setFont(font);
    uidraw::setTextColor(painter, textColor);
    // The height shrinks by the offset so that the rectangle still ends at the row's bottom edge.
    // The name is centred in what remains: height 60 and offset 10 put its middle at 35, not 30.
    painter.drawText(QRect(x0 + textOffset.x(), y0 + textOffset.y(), available, h - textOffset.y()),
                     Qt::AlignLeft | Qt::AlignVCenter, name);
}

// ---- WifiCustomButton -----------------------------------------------------

void WifiCustomButton::setImage(const QString &inactivePath, const QString &activePath)
{
    inactiveImg = uiLoadPixmap(inactivePath);
    activeImg = uiLoadPixmap(activePath);
    // Until this is set, draw leaves the picture out and paints just the frame, the fill and the
    // caption.
    activeSwitch = true;
}

void WifiCustomButton::draw(QPainter &painter, QPoint parentPos)
{
    const int x0 = parentPos.x() + pos.x(), y0 = parentPos.y() + pos.y();
    const int w = size.width(), h = size.height();

    if (activeSwitchColor)
        uidraw::fillRect(painter, QRect(x0, y0, w, h), pressed ? activeColor : inactiveColor);
    uidraw::drawFrame(painter, x0, y0, w, h, kFrameColor, kFrameWidth);

    // Stays 0 for an empty caption, which puts the picture 45 pixels left of the button's middle.
    int textWidth = 0;
    if (!text.isEmpty()) {
        const int available = w - textOffset.x();
        const QFont &font = uidraw::fontOr(textFont, painter);
        const QFontMetrics fm = uidraw::metrics(font, painter);
        const QString shown = uidraw::elide(text, fm, available);
        // Measured on the shortened text, so the picture sits beside what is really shown.
        textWidth = fm.horizontalAdvance(shown);
        painter.setFont(font);
        uidraw::setTextColor(painter, activeSwitchTextColor ? (pressed ? textActiveColor : textInactiveColor)
                                                            : textColor);
        painter.drawText(QRect(x0 + textOffset.x(), y0 + textOffset.y(), available, h - textOffset.y()), textFlags,
                         shown);
    }
    // The position assumes a caption centred on the full width. With width 300 and a caption 100
    // wide, the caption starts at 100 and the picture at 150 - 50 - 45 = 55.
    if (activeSwitch)
        uiDrawPixmap(painter, x0 + w / 2 - textWidth / 2 - kPictureBeforeText, y0 + imgOffset.y(),
                           pressed ? activeImg : inactiveImg);
}
