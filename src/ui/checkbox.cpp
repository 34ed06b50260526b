// CheckBox and CheckImageButton.

#include "ui/checkbox.h"

#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QPainter>

// ---- CheckBox -------------------------------------------------------------

CheckBox::CheckBox(int x, int y, int w, int h)
{
    setData(x, y, w, h);
}

// Geometry, caption, colours and loaded pictures are kept. Clearing the switches only stops the
// pictures and fills from being painted until setImage, setSwitchColor, setColor or
// setDisabledImage is called again.
void CheckBox::initData()
{
    useColor = false;
    checked = false;
    hit = false;
    hover = false;
    activeSwitch = false;
    activeSwitchColor = false;
    enabledSwitch = false;
    enabled = true;
    textFlags = Qt::AlignHCenter | Qt::AlignVCenter;
}

// Overwrites whatever setHotSpot and setTextSize stored, so call those two afterwards. The caption
// offset is left alone.
void CheckBox::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
    textSize = size;
    spotPos = pos;
    spotSize = size;
}

// A touch spot placed away from the corner loses that shift. With the box at (100, 50) and a 60x60
// spot at (90, 40), setPos(200, 50) puts the spot at (200, 50), still 60x60.
void CheckBox::setPos(int x, int y)
{
    pos = QPoint(x, y);
    spotPos = pos;
}

// The spot uses the same coordinates as pos and is not relative to it.
void CheckBox::setHotSpot(int x, int y, int w, int h)
{
    spotPos = QPoint(x, y);
    spotSize = QSize(w, h);
}

void CheckBox::setHotSpot(const QPoint &spot, const QSize &area)
{
    spotPos = spot;
    spotSize = area;
}

void CheckBox::setColor(const QColor &color)
{
    buttonColor = color;
    useColor = true;
}

void CheckBox::setSwitchColor(const QColor &unchecked, const QColor &checkedFill)
{
    inactiveColor = unchecked;
    activeColor = checkedFill;
    activeSwitchColor = true;
}

void CheckBox::setImage(const QString &uncheckedPath, const QString &checkedPath)
{
    inactiveImg = uiLoadPixmap(uncheckedPath);
    activeImg = uiLoadPixmap(checkedPath);
    activeSwitch = true;
}

void CheckBox::setDisabledImage(const QString &path)
{
    disabledImg = uiLoadPixmap(path);
    enabledSwitch = true;
}

void CheckBox::setTextInfo(const QColor &color, QFont *font)
{
    // Both colours are written here, so setTextDisabledColor has to come after this call to have
    // an effect.
    textColor = color;
    textDisabledColor = color;
    textFont = font;
}

bool CheckBox::hitTest(int x, int y) const
{
    // Both edges count: a spot at x 10 with width 40 accepts 10 to 50, which is 41 columns. The
    // default size of -1 puts the far edge before the near one, so a box without a size is not
    // hit.
    return spotPos.x() <= x && x <= spotPos.x() + spotSize.width() && spotPos.y() <= y
        && y <= spotPos.y() + spotSize.height();
}

void CheckBox::drawExtraImages(QPainter &painter, int x0, int y0) const
{
    for (const QPixmap &m : imgList)
        uiDrawPixmap(painter, x0, y0, m);
}

void CheckBox::drawStateFill(QPainter &painter, const QRect &r) const
{
    if (activeSwitchColor)
        uidraw::fillRect(painter, r, checked ? activeColor : inactiveColor);
}

void CheckBox::drawStateImage(QPainter &painter, int x0, int y0) const
{
    // Without setImage nothing is painted here, not even a picture given to setDisabledImage.
    if (!activeSwitch)
        return;
    // The disabled picture needs both a call to setDisabledImage and a disabled box. A disabled
    // box without one keeps showing its checked or unchecked picture.
    if (!enabledSwitch || enabled)
        uiDrawPixmap(painter, x0, y0, checked ? activeImg : inactiveImg);
    else
        uiDrawPixmap(painter, x0, y0, disabledImg);
}

void CheckBox::drawFlatFill(QPainter &painter, const QRect &r) const
{
    if (useColor)
        uidraw::fillRect(painter, r, buttonColor);
}

void CheckBox::drawCaption(QPainter &painter, int x0, int y0, const QColor &color) const
{
    if (text.isEmpty())
        return;
    painter.setFont(uidraw::fontOr(textFont, painter));
    uidraw::setTextColor(painter, color);
    // The offset moves the caption box without shrinking it. A 40x20 box with offset (5, 0) spans
    // x0 + 5 to x0 + 44, so a centred caption shifts by the full 5 pixels.
    painter.drawText(QRect(QPoint(x0 + textOffset.x(), y0 + textOffset.y()), textSize), textFlags, text);
}

void CheckBox::draw(QPainter &painter, QPoint offset)
{
    const int x0 = offset.x() + pos.x(), y0 = offset.y() + pos.y();
    const QRect r(QPoint(x0, y0), size);
    // Painted back to front: the flat fill comes after the pictures, so an opaque colour from
    // setColor covers them, and the caption stays on top.
    drawExtraImages(painter, x0, y0);
    drawStateFill(painter, r);
    drawStateImage(painter, x0, y0);
    drawFlatFill(painter, r);
    drawCaption(painter, x0, y0, textColor);
}

void CheckBox::drawNoText(QPainter &painter, QPoint offset)
{
    const int x0 = offset.x() + pos.x(), y0 = offset.y() + pos.y();
    drawExtraImages(painter, x0, y0);
    drawStateImage(painter, x0, y0);
    drawFlatFill(painter, QRect(QPoint(x0, y0), size));
}

void CheckBox::drawNoImage(QPainter &painter, QPoint offset)
{
    const int x0 = offset.x() + pos.x(), y0 = offset.y() + pos.y();
    const QRect r(QPoint(x0, y0), size);
    drawStateFill(painter, r);
    drawFlatFill(painter, r);
    // This is the one drawing variant that gives a disabled box its own caption colour.
    drawCaption(painter, x0, y0, enabled ? textColor : textDisabledColor);
}

// ---- CheckImageButton -----------------------------------------------------

CheckImageButton::CheckImageButton(int x, int y, int w, int h)
{
    setData(x, y, w, h);
}

void CheckImageButton::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
}

void CheckImageButton::setCheckOnImage(const QString &normalPath, const QString &hitPath)
{
    onInactiveImg = uiLoadPixmap(normalPath);
    onActiveImg = uiLoadPixmap(hitPath);
}

void CheckImageButton::setCheckOffImage(const QString &normalPath, const QString &hitPath)
{
    offInactiveImg = uiLoadPixmap(normalPath);
    offActiveImg = uiLoadPixmap(hitPath);
}

void CheckImageButton::setTextInfo(const QColor &color, QFont *font)
{
    textColor = color;
    textFont = font;
}

bool CheckImageButton::hitTest(int x, int y) const
{
    return pos.x() <= x && x <= pos.x() + size.width() && pos.y() <= y && y <= pos.y() + size.height();
}

void CheckImageButton::draw(QPainter &painter, QPoint offset)
{
    // The checked state picks the pair of pictures, and the hit flag picks one within the pair.
    const QPixmap &picture = checked ? (hit ? onActiveImg : onInactiveImg) : (hit ? offActiveImg : offInactiveImg);
    // The offset applies to painting only; hitTest compares with pos alone, so a caller that draws
    // with an offset must subtract it from the touch point first.
    const QPoint at = pos + offset;
    uiDrawPixmap(painter, at, picture);
    if (text.isEmpty())
        return;
    painter.setFont(uidraw::fontOr(textFont, painter));
    uidraw::setTextColor(painter, textColor);
    painter.drawText(QRect(at, size), Qt::AlignHCenter | Qt::AlignVCenter, text);
}
